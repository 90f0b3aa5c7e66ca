// Defines one function that takes no arguments and returns zero.
int zelCadUtilsPlaceholder() { return 0; }
