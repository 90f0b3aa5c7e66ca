// Returns a constant 0 and depends on nothing else.
int zelCadPlaceholder() { return 0; }
