#include "backend/commandline.h"
#include "backend/openfiles.h"
#include "backend/server.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>

namespace {

// The file holds password hashes and the token signing secret: only its owner may read it.
void prepareDatabaseFile(const std::string& path) {
    if (path == ":memory:")
        return;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder);
    if (const int fd = ::open(path.c_str(), O_CREAT | O_RDWR, 0600); fd >= 0)
        ::close(fd);
}

} // namespace

int main(int argc, char** argv) {
    const backend::CommandLine command = backend::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action == backend::CommandLine::Action::help) {
        std::cout << command.message;
        return 0;
    }
    if (command.action == backend::CommandLine::Action::error) {
        std::cerr << command.message;
        return 2;
    }

    // Every thread inherits the blocked signals, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    backend::raiseOpenFileLimit();
    const backend::BackendServer::Options& options = command.options;
    try {
        prepareDatabaseFile(options.dbPath);
        backend::BackendServer server(options);
        const int port = server.start();
        const std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
        std::cout << "listening on http://" << host << ':' << port << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "corvanta-backend: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
