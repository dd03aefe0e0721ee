#include <cstdio>

int main()
{
    std::fputs("lessontool: nothing here yet\n", stderr);
    return 1;
}
