// The main of the layer checks: each links one whole library with only the
// libraries it names, so nothing is run.
int main() { return 0; }
