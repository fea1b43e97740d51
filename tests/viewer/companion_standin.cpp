// Stands in for Brindlemark in Kestrune's tests: appends a line with its working folder (with "/"
// between folders) and the number of its arguments to ran.log in that folder. Standard C++ only,
// linked statically on Windows, so that it starts from any folder without DLLs beside it.
#include <filesystem>
#include <fstream>

int main(int argc, char**) {
    std::ofstream log("ran.log", std::ios::app | std::ios::binary);
    log << std::filesystem::current_path().generic_string() << ' ' << argc - 1 << '\n';
    return log ? 0 : 1;
}
