#pragma once
// Runs the game executable (or another program) as a player or a script would
// (no shell involved), capturing what it prints. A test folder's executable
// knows the game's path as STREETFIGHT_BIN.

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sftest {

struct RunResult
{
    int status = -1;
    std::string output;
};

// In a child just forked: becomes `program` (a path, or a name looked up on
// PATH) with `args`, and exactly the environment `env` when given; never returns.
[[noreturn]] inline void ExecProgram(const std::string& program, const std::vector<std::string>& args,
                                     const std::vector<std::string>* env)
{
    std::string bin = program;
    std::vector<std::string> argCopy = args;
    std::vector<char*> argv{bin.data()};
    for (auto& a : argCopy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
    std::vector<char*> envp;
    for (auto& e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    if (env)
        execvpe(bin.c_str(), argv.data(), envp.data());
    else
        execvp(bin.c_str(), argv.data());
    _exit(127);
}

// Runs `program` with `args` and waits for it. With `env` it gets exactly that
// environment, otherwise the test's own.
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>* env = nullptr)
{
    RunResult r;
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        dup2(pipefd[1], 2);
        close(pipefd[0]);
        close(pipefd[1]);
        ExecProgram(program, args, env);
    }
    close(pipefd[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        r.output.append(buf, static_cast<std::size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The game executable, as a player or a script would run it.
inline RunResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>* env = nullptr)
{
    return RunProgram(STREETFIGHT_BIN, args, env);
}

} // namespace sftest
