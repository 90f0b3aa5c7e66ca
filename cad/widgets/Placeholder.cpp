// Defines one function that takes no arguments and returns 0.
int zelCadWidgetsPlaceholder() { return 0; }
