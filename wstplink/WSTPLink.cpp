#include "WSTPLink.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

struct WSEnvironment
{
    int openLinks = 0;
};

namespace {
struct Packet
{
    int code = WSPacketNone;
    std::string text;
};

// What a packet of that many bytes holds while it waits to be read: its text and
// its record, so that a flood of empty packets counts as well.
constexpr std::size_t heldBytes(std::size_t length)
{
    return sizeof(Packet) + length;
}

// The packets the program has not read yet, with the one being assembled, hold at
// most what one longest packet holds. So no packet is longer than the longest, and
// a kernel that keeps sending while the program reads none (as while it sends the
// measured points, or between commands) cannot grow the program without end: a
// head past the bound ends the link.
constexpr std::size_t maxHeldBytes = heldBytes(linkprotocol::longestPacket);

// How long WSClose lets the kernel end by itself, then after SIGTERM, before SIGKILL.
constexpr std::chrono::milliseconds exitGrace{3000};
constexpr std::chrono::milliseconds terminateGrace{2000};

// Splits the launch text into words; a word in double quotes keeps its blanks.
std::vector<std::string> launchWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                return {}; // an unclosed quote: nothing sensible can be started
            word = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t end = text.find_first_of(" \t", i);
            word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        words.push_back(word);
    }
    return words;
}

bool endsWithOption(const std::string& command, const std::string& option)
{
    const std::string suffix = " " + option;
    return command.size() >= suffix.size() &&
           command.compare(command.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The kernel path is the command less its trailing kernel options; the options are
// kept as arguments. Only the options the program adds are split off, each once, so
// a path holding blanks or dashes, or itself ending in such a word, stays whole.
void splitCommand(std::string command, std::string* path, std::vector<std::string>* options)
{
    static const char* const kernelOptions[] = {"-wstp", "-noprompt"};
    bool taken[2] = {false, false};
    bool found = true;
    while (found) {
        found = false;
        for (int i = 0; i < 2; ++i) {
            if (!taken[i] && endsWithOption(command, kernelOptions[i])) {
                options->insert(options->begin(), kernelOptions[i]);
                command.erase(command.size() - std::strlen(kernelOptions[i]) - 1);
                taken[i] = true;
                found = true;
            }
        }
    }
    *path = command;
}

// A packet head is "<code> <byte count>", both plain decimal numbers, the code positive.
bool parseHead(const std::string& head, int* code, unsigned long* length)
{
    const std::size_t blank = head.find(' ');
    if (blank == std::string::npos || blank == 0 || blank + 1 == head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (i != blank && (head[i] < '0' || head[i] > '9'))
            return false;
    if (blank > 9 || head.size() - blank - 1 > 18)
        return false; // more digits than a sensible packet has
    *code = std::stoi(head.substr(0, blank));
    *length = std::stoul(head.substr(blank + 1));
    return *code > 0;
}

using Clock = std::chrono::steady_clock;

// Writes all of data; false when the kernel has gone or, with a deadline, has not
// taken the data by then (*late is then set).
bool writeAll(int fd, const char* data, std::size_t size, int timeoutMs, bool* late)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (size > 0) {
        if (timeoutMs > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{fd, POLLOUT, 0};
            const int r = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
            if (r < 0 && errno == EINTR)
                continue;
            if (r == 0) {
                *late = true;
                return false;
            }
            if (r < 0)
                return false;
        }
        // MSG_NOSIGNAL: a kernel that died must give an error here, not SIGPIPE.
        // MSG_DONTWAIT with a deadline: poll said some room is free, not how much.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | (timeoutMs > 0 ? MSG_DONTWAIT : 0));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

struct WSLinkState
{
    WSENV env = nullptr;
    pid_t pid = -1;
    int fd = -1;

    // Packets from the kernel, read by their own thread so that the kernel can
    // always write and so always goes on reading what the program sends.
    std::thread reader;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Packet> incoming;
    std::size_t incomingBytes = 0; // heldBytes of the packets in incoming
    bool streamEnded = false;

    Packet current;
    bool hasCurrent = false;
    std::set<char*> lentStrings;

    bool building = false;
    std::string buildingText;
    std::string outgoing;
    bool writeFailed = false;

    int timeoutMs = 0; // 0: no bound on waits
    bool timedOut = false;

    // A kernel that let a bound pass is killed: it may be stuck in a computation or
    // not read at all, and nothing it sends later could be matched to a question.
    void giveUp()
    {
        timedOut = true;
        writeFailed = true;
        signalKernel(SIGKILL);
    }

    // The kernel leads a process group of its own (WSOpenString), and a signal goes
    // to all of it: a kernel started through a wrapper script is the wrapper's
    // child, and would outlive a signal to the wrapper alone. Called only while the
    // kernel is not reaped, so that its id still names this group and no other.
    void signalKernel(int signal)
    {
        if (::kill(-pid, signal) != 0)
            ::kill(pid, signal);
    }

    std::size_t waitingBytes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return incomingBytes;
    }

    void readPackets()
    {
        std::string buffer;
        char chunk[65536];
        bool broken = false;
        while (!broken) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (;;) {
                const std::size_t newline = buffer.find('\n', start);
                if (newline == std::string::npos) {
                    broken = buffer.size() - start > linkprotocol::longestHead;
                    break;
                }
                int code = 0;
                unsigned long length = 0;
                if (newline - start > linkprotocol::longestHead ||
                    !parseHead(buffer.substr(start, newline - start), &code, &length)) {
                    broken = true;
                    break;
                }
                // Judged at the head, before the packet's bytes are gathered; the
                // program only ever takes packets away in the meantime.
                if (heldBytes(length) > maxHeldBytes - waitingBytes()) {
                    broken = true;
                    break;
                }
                if (buffer.size() - newline - 1 < length)
                    break;
                Packet packet;
                packet.code = code;
                packet.text = buffer.substr(newline + 1, length);
                start = newline + 1 + length;
                std::lock_guard<std::mutex> lock(mutex);
                incomingBytes += heldBytes(packet.text.size());
                incoming.push_back(std::move(packet));
                arrived.notify_all();
            }
            buffer.erase(0, start);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            streamEnded = true;
            arrived.notify_all();
        }
        // After a broken stream the kernel's further output is read and dropped: a
        // kernel blocked on writing would stop reading, and the program's writes
        // would then block for ever.
        if (broken) {
            for (;;) {
                const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                if (n == 0 || (n < 0 && errno != EINTR))
                    break;
            }
        }
    }
};

extern "C" {

WSENV WSInitialize(void*)
{
    return new WSEnvironment;
}

void WSDeinitialize(WSENV env)
{
    delete env;
}

WSLINK WSOpenString(WSENV env, const char* launchText, int* error)
{
    auto fail = [error](int code) -> WSLINK {
        if (error)
            *error = code;
        return nullptr;
    };
    if (!env || !launchText)
        return fail(WSErrorLaunchText);

    // Exactly "-linkname <command>" and "-linklaunch": a second "-linkname" (the
    // last would win) or a word left over (a path split by quotes of its own)
    // would start something other than the kernel that was named.
    const std::vector<std::string> words = launchWords(launchText);
    std::string command;
    int linknames = 0;
    int launches = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-linkname" && i + 1 < words.size()) {
            command = words[++i];
            ++linknames;
        } else if (words[i] == "-linklaunch") {
            ++launches;
        } else {
            return fail(WSErrorLaunchText);
        }
    }
    if (command.empty() || linknames != 1 || launches != 1)
        return fail(WSErrorLaunchText);

    std::string path;
    std::vector<std::string> options;
    splitCommand(command, &path, &options);
    if (path.empty())
        return fail(WSErrorLaunchText);

    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return fail(WSErrorLaunchFailed);
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int execReport[2];
    if (::pipe2(execReport, O_CLOEXEC) != 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        return fail(WSErrorLaunchFailed);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::string& option : options)
        argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        ::close(execReport[0]);
        // A process group of its own, so that ending the kernel ends what it started.
        ::setpgid(0, 0);
        // dup2 onto the same number keeps close-on-exec: a program started with its
        // standard input and output closed gets the socket as 0 or 1 itself.
        if (::dup2(sockets[1], STDIN_FILENO) >= 0 && ::dup2(sockets[1], STDOUT_FILENO) >= 0 &&
            ::fcntl(STDIN_FILENO, F_SETFD, 0) == 0 && ::fcntl(STDOUT_FILENO, F_SETFD, 0) == 0) {
            ::signal(SIGPIPE, SIG_DFL);
            ::execv(path.c_str(), argv.data());
        }
        const int reason = errno;
        ssize_t ignored = ::write(execReport[1], &reason, sizeof reason);
        (void)ignored;
        ::_exit(127);
    }
    ::close(sockets[1]);
    ::close(execReport[1]);
    // The same from this side, in case a signal must reach the group before the
    // child has made it (it fails harmlessly once the child has run its program).
    if (pid > 0)
        ::setpgid(pid, pid);
    if (pid < 0) {
        ::close(sockets[0]);
        ::close(execReport[0]);
        return fail(WSErrorLaunchFailed);
    }
    int reason = 0;
    ssize_t n;
    do
        n = ::read(execReport[0], &reason, sizeof reason);
    while (n < 0 && errno == EINTR);
    ::close(execReport[0]);
    if (n > 0) {
        ::close(sockets[0]);
        ::waitpid(pid, nullptr, 0);
        return fail(WSErrorLaunchFailed);
    }

    auto* link = new WSLinkState;
    link->env = env;
    link->pid = pid;
    link->fd = sockets[0];
    link->reader = std::thread([link] { link->readPackets(); });
    ++env->openLinks;
    if (error)
        *error = WSErrorNone;
    return link;
}

int WSActivate(WSLINK link)
{
    return link ? 1 : 0;
}

int WSPutFunction(WSLINK link, const char* head, int argumentCount)
{
    if (!link || !head || std::strcmp(head, "EnterTextPacket") != 0 || argumentCount != 1)
        return 0;
    link->building = true;
    link->buildingText.clear();
    return 1;
}

int WSPutString(WSLINK link, const char* text)
{
    if (!link || !link->building || !text)
        return 0;
    link->buildingText += text;
    return 1;
}

int WSEndPacket(WSLINK link)
{
    if (!link || !link->building)
        return 0;
    link->building = false;
    link->outgoing += std::to_string(static_cast<int>(WSPacketEnterText)) + ' ' +
                      std::to_string(link->buildingText.size()) + '\n' + link->buildingText;
    link->buildingText.clear();
    return 1;
}

int WSFlush(WSLINK link)
{
    if (!link)
        return 0;
    if (link->writeFailed) {
        link->outgoing.clear();
        return 0;
    }
    bool late = false;
    const bool ok = writeAll(link->fd, link->outgoing.data(), link->outgoing.size(), link->timeoutMs, &late);
    link->outgoing.clear();
    link->writeFailed = !ok;
    if (late)
        link->giveUp();
    return ok ? 1 : 0;
}

int WSNextPacket(WSLINK link)
{
    if (!link || link->timedOut)
        return 0;
    link->hasCurrent = false;
    std::unique_lock<std::mutex> lock(link->mutex);
    const auto ready = [link] { return !link->incoming.empty() || link->streamEnded; };
    if (link->timeoutMs > 0) {
        if (!link->arrived.wait_for(lock, std::chrono::milliseconds(link->timeoutMs), ready)) {
            link->giveUp();
            return 0;
        }
    } else {
        link->arrived.wait(lock, ready);
    }
    if (link->incoming.empty())
        return 0;
    link->current = std::move(link->incoming.front());
    link->incoming.pop_front();
    link->incomingBytes -= heldBytes(link->current.text.size());
    link->hasCurrent = true;
    return link->current.code;
}

int WSNewPacket(WSLINK link)
{
    if (!link)
        return 0;
    link->hasCurrent = false;
    link->current = Packet();
    return 1;
}

int WSGetString(WSLINK link, const char** text)
{
    if (!link || !text || !link->hasCurrent)
        return 0;
    char* copy = static_cast<char*>(std::malloc(link->current.text.size() + 1));
    if (!copy)
        return 0;
    std::memcpy(copy, link->current.text.c_str(), link->current.text.size() + 1);
    link->lentStrings.insert(copy);
    *text = copy;
    return 1;
}

void WSReleaseString(WSLINK link, const char* text)
{
    if (!link || !text)
        return;
    const auto it = link->lentStrings.find(const_cast<char*>(text));
    if (it == link->lentStrings.end())
        return;
    std::free(*it);
    link->lentStrings.erase(it);
}

void WSClose(WSLINK link)
{
    if (!link)
        return;
    // End of input tells the kernel to stop, should "Exit" not have reached it.
    ::shutdown(link->fd, SHUT_WR);
    // Waits for the kernel to end without reaping it (WNOWAIT): until it is reaped,
    // its process group can still be signalled without risk of meeting another's.
    // A kernel that someone else reaped (gone) is not signalled at all.
    bool gone = false;
    auto waitFor = [link, &gone](std::chrono::milliseconds grace) {
        const auto deadline = std::chrono::steady_clock::now() + grace;
        for (;;) {
            siginfo_t info{};
            const int r = ::waitid(P_PID, static_cast<id_t>(link->pid), &info, WEXITED | WNOHANG | WNOWAIT);
            if (r == 0 && info.si_pid == link->pid)
                return true;
            if (r < 0 && errno != EINTR) {
                gone = true;
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    if (!waitFor(exitGrace)) {
        link->signalKernel(SIGTERM);
        waitFor(terminateGrace);
    }
    if (!gone) {
        // Whatever of the kernel's group is still running ends with the link.
        link->signalKernel(SIGKILL);
        while (::waitpid(link->pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::shutdown(link->fd, SHUT_RDWR);
    link->reader.join();
    ::close(link->fd);
    for (char* text : link->lentStrings)
        std::free(text);
    if (link->env)
        --link->env->openLinks;
    delete link;
}

int WSSetTimeout(WSLINK link, int milliseconds)
{
    if (!link || milliseconds < 0)
        return 0;
    link->timeoutMs = milliseconds;
    return 1;
}

int WSTimedOut(WSLINK link)
{
    return link && link->timedOut ? 1 : 0;
}

} // extern "C"
