#pragma once

// The start-up registration of the editor module's readable classes: TLDraft, then TLPaperSize, right
// after the shape module's (RegisterCadClasses). Calling it again changes nothing.
void RegisterCadWidgetClasses();
