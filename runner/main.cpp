#include <cstdio>

int main() {
    std::puts("runner: nothing to run yet");
    return 0;
}
