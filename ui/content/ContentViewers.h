#pragma once

// Installs the opener through which the content module shows its items: content type 1 in the PDF viewer,
// 2 to 4 in the picture viewer, 5 in the film window; other types open nothing. Called once at start-up.
void RegisterContentViewers();
