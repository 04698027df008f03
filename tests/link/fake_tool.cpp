// Stands in for the driver installer and the pre-install tool in tests: appends one line to
// "runs.txt" beside itself when it starts (its arguments, separated by '|') and one when it ends,
// a moment later.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string self = argv[0];
    std::string log = self.substr(0, self.rfind('/') + 1) + "runs.txt";
    std::string line = "start";
    for (int i = 1; i < argc; ++i) line += std::string("|") + argv[i];
    std::ofstream(log, std::ios::app) << line << '\n';
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(log, std::ios::app) << "end\n";
    return 0;
}
