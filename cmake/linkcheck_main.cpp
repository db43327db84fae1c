// Empty program: milvo_layer() links a whole layer into it to prove the layer needs
// nothing above it.
int main() { return 0; }
