#pragma once
// The game executable running beside the test, for tests where two copies
// play each other: it starts at once, writes what it prints to a file, and
// the test waits for it to end within a deadline (past it, the copy is
// killed and the wait reports so). A test folder's executable knows the
// game's path as STREETFIGHT_BIN.

#include "engine/data/Files.h"
#include "tests/support/RunGame.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sftest {

class GameProcess
{
public:
    // Starts the game with `args`; what it prints goes to `logFile`.
    GameProcess(const std::vector<std::string>& args, std::string logFile) : m_log(std::move(logFile))
    {
        m_pid = fork();
        if (m_pid != 0)
            return;
        const int fd = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        ExecProgram(STREETFIGHT_BIN, args, nullptr);
    }
    ~GameProcess() { Kill(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit status once it has ended within `seconds`; empty (and the copy
    // killed) when it has not.
    std::optional<int> Wait(double seconds)
    {
        if (m_status)
            return m_status;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_pid > 0) {
            int status = 0;
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return m_status;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return std::nullopt;
    }

    // Ends the copy at once, as a crash or a pulled battery would.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    bool running() const { return m_pid > 0; }
    std::string output() const { return engine::files::ReadText(m_log).value_or(""); }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::string m_log;
};

// A port nobody on this machine uses now (UDP and TCP both), for a test's own copies.
inline int FreePort()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0)
            return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        close(fd);
        if (port > 0)
            return port;
    }
    return 0;
}

} // namespace sftest
