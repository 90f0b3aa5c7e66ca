#pragma once

// The start-up registration of the framework's readable classes (the shape module): main() and the test
// main call it once before the first drawing text is read. Calling it again changes nothing.
void RegisterCadClasses();
