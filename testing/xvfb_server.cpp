// A private X server for desktop tests, and the helpers that start and drive programs on it.
#include "testing/xvfb_server.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Runs programs as child processes with their output kept in files, and builds a private X display
// and its test helpers on that. XvfbServer starts Xvfb through ChildProcess, learns the display
// number over a pipe, and hands out an environment whose DISPLAY points there. Many helpers run a
// command-line tool in that environment by way of xCommand and read its exit code or printed text;
// those for raw keycodes, layout groups and closing a window open a short Xlib connection instead.
// Screenshots go through a PNG file in a temporary folder and come back as a Canvas. The server
// has to outlive the programs and helpers that use its display.
extern char** environ;

namespace desktoptest {

namespace {

constexpr Milliseconds pollInterval(10);

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointers borrow the strings' own memory, so the vector passed in must outlive the result and
// stay unchanged. The closing null is how execve finds the end of the list.
std::vector<char*> nullTerminated(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(char* const* argv, char* const* envp, const char* outPath, const char* errPath,
                            int inheritedFd)
{
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 127 is what shells use for a command that could not be run; the parent sees it
    // through waitForExit.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    unsigned firstToClose = 3;
    if (inheritedFd >= 0) {
        // The copy dup2 makes does not carry the close-on-exec flag, so descriptor 3 stays open in
        // the new program although the pipe was made with O_CLOEXEC.
        dup2(inheritedFd, 3);
        firstToClose = 4;
    }
    // Closes everything above the standard streams and the handed-down descriptor: the originals
    // opened above and whatever the test had open. A stray copy of a pipe's write end would keep
    // its reader waiting for end of file.
    close_range(firstToClose, ~0U, 0);
    // Its own process group, so that a test's terminal signals reach only the test.
    setpgid(0, 0);
    // execve returns only when it fails, and the forked copy of the test must then end here and
    // not run on.
    execve(argv[0], argv, envp);
    _exit(127);
}

// execve does not search PATH, so the lookup happens here, in the parent before the fork. It uses
// the test's own PATH, not the one in the environment given to the child.
std::string findInPath(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    // A name found nowhere is passed on as it is; execve then normally fails and the child ends
    // with 127.
    return name;
}

// Puts a backslash before each character with a meaning in regular expressions, so that a title is
// matched literally: "Quit?" becomes "Quit\?".
std::string regexQuoted(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c)) quoted += '\\';
        quoted += c;
    }
    return quoted;
}

std::optional<std::string> xCommand(const XvfbServer& server, std::vector<std::string> command,
                                    Milliseconds timeout = Milliseconds(10'000))
{
    return runCommand(command, server.environment(), timeout);
}

bool xCommandOk(const XvfbServer& server, std::vector<std::string> command)
{
    return xCommand(server, std::move(command)).has_value();
}

std::string windowArgument(WindowId window) { return std::to_string(window); }

}  // namespace

// Copies the test's environment without the removed names and without those in set, then appends
// set. An inherited "A=1" thus gives way to a new "A=2", and the child never sees both.
std::vector<std::string> environmentWith(std::initializer_list<std::string> set,
                                         std::initializer_list<std::string> removed)
{
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        std::string name = nameOf(*entry);
        bool dropped = false;
        for (const std::string& r : removed) dropped = dropped || r == name;
        for (const std::string& s : set) dropped = dropped || nameOf(s) == name;
        if (!dropped) result.emplace_back(*entry);
    }
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

// All strings and pointer lists are built before the fork, because the child may not allocate
// memory between fork and exec. If fork fails, pid_ is negative and the other methods treat the
// child as not running.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                           const std::vector<std::string>& arguments, int inheritedFd)
{
    std::vector<std::string> argv{findInPath(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args = nullTerminated(argv);
    std::vector<char*> envp = nullTerminated(environment);
    std::string outPath = folder_.file("stdout");
    std::string errPath = folder_.file("stderr");
    pid_ = fork();
    if (pid_ == 0) execChild(args.data(), envp.data(), outPath.c_str(), errPath.c_str(), inheritedFd);
}

ChildProcess::~ChildProcess()
{
    if (running()) {
        // The wait after the kill collects the child's exit status, so no zombie is left behind.
        // It happens before the members are destroyed, folder_ with the output files among them.
        kill(pid_, SIGKILL);
        waitForExit(Milliseconds(5'000));
    }
}

// The running() check matters: once a child has been collected, its process number may belong to
// another process.
bool ChildProcess::signal(int sig) { return running() && kill(pid_, sig) == 0; }

std::optional<int> ChildProcess::waitForExit(Milliseconds timeout)
{
    // wait4 hands over an exit status only once, so later calls answer from the stored code. A
    // child that never started gives nothing.
    if (exitCode_ || pid_ <= 0) return exitCode_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        rusage usage{};
        pid_t ended = wait4(pid_, &status, WNOHANG, &usage);
        if (ended == pid_) {
            // A child ended by a signal gets 128 plus the signal's number, as in a shell: SIGKILL,
            // which is 9, gives 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            finalCpuSeconds_ = seconds(usage.ru_utime) + seconds(usage.ru_stime);
            return exitCode_;
        }
        // The clock is checked after wait4, so a timeout of 0 makes exactly one check without
        // sleeping.
        if (ended < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(pollInterval);
    }
}

// This is more than a query: when the child has just ended, it also stores the exit code and the
// final CPU time.
bool ChildProcess::running() { return pid_ > 0 && !waitForExit(Milliseconds(0)); }

std::optional<double> ChildProcess::cpuSeconds()
{
    // The /proc entry goes away once the child is collected, so a finished child is answered from
    // the figure wait4 delivered.
    if (!running()) {
        if (exitCode_) return finalCpuSeconds_;
        return std::nullopt;
    }
    std::string stat = readWholeFile("/proc/" + std::to_string(pid_) + "/stat");
    // The command name stands in parentheses and may itself contain spaces or a ')', so the fields
    // are counted from the last one.
    std::size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) return std::nullopt;
    // After the command name: state, then fields 4 to 13, then utime and stime (14 and 15).
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    // Reads and drops eleven fields, 3 to 13, which leaves the stream in front of utime.
    for (int i = 3; i <= 13; ++i) fields >> field;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return std::nullopt;
    // Both counts are in clock ticks: with 100 ticks a second, 150 user and 100 system ticks make
    // 2.5 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string ChildProcess::stdoutText() const { return readWholeFile(folder_.file("stdout")); }
std::string ChildProcess::stderrText() const { return readWholeFile(folder_.file("stderr")); }

// The command needs at least its program name, since the first element is taken without a check.
std::optional<std::string> runCommand(const std::vector<std::string>& command,
                                      const std::vector<std::string>& environment, Milliseconds timeout)
{
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    ChildProcess child(command.front(), environment, arguments);
    // A timeout gives an empty optional, which also differs from 0. The child's destructor then
    // kills the program that took too long.
    if (!child.started() || child.waitForExit(timeout) != 0) return std::nullopt;
    return child.stdoutText();
}

// An X server resets itself whenever its last client leaves, and refuses connections while it
// does: a program started just after a test's xdotool call had left would find no display.
// -noreset keeps the server as it is for the whole test.
XvfbServer::XvfbServer(int depth, const std::vector<std::string>& options)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "cannot make a pipe";
        return;
    }
    // The 3 after -displayfd is the number under which execChild hands down the pipe's write end;
    // the two must agree.
    std::vector<std::string> arguments{"-displayfd", "3", "-noreset", "-screen", "0",
                                       "1280x1024x" + std::to_string(depth),
                                       "-nolisten", "tcp",
                                       "-ardelay", std::to_string(autoRepeatDelay.count()),
                                       "-arinterval", std::to_string(autoRepeatInterval.count())};
    arguments.insert(arguments.end(), options.begin(), options.end());
    server_.emplace("Xvfb", environmentWith({}), arguments, ready[1]);
    // The parent's copy of the write end must be closed before reading. Otherwise the read below
    // would never see end of file if Xvfb gave up.
    close(ready[1]);
    // Xvfb writes the display number it chose once it accepts clients; end of file before that
    // means it gave up.
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        // The error text has to be fetched before the reset, which destroys the child object and
        // its output folder.
        error_ = "Xvfb did not start: " + server_->stderrText();
        server_.reset();
        return;
    }
    displayName_ = ":" + number;
}

XvfbServer::~XvfbServer()
{
    // SIGTERM gives Xvfb the chance to remove its lock file and socket. If it is still there after
    // five seconds, ChildProcess's destructor kills it.
    if (server_) server_->signal(SIGTERM), server_->waitForExit(Milliseconds(5'000));
}

std::vector<std::string> XvfbServer::environment(std::initializer_list<std::string> set) const
{
    // Without WAYLAND_DISPLAY, a program that can use either system does not open its window on
    // the developer's own desktop.
    std::vector<std::string> result = environmentWith(set, {"DISPLAY", "WAYLAND_DISPLAY"});
    result.push_back("DISPLAY=" + displayName_);
    return result;
}

std::optional<WindowId> findWindow(const XvfbServer& server, const std::string& title, Milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The search comes before the clock check, so it is made at least once even with a timeout of
    // 0.
    do {
        // Anchored at both ends and quoted, the title must match as a whole: "Quorbel" does not
        // find "Quorbel Help".
        std::optional<std::string> found =
            xCommand(server, {"xdotool", "search", "--onlyvisible", "--name", "^" + regexQuoted(title) + "$"});
        // xdotool prints one id per line and stoul stops at the first line's end, so the first of
        // several matches is returned.
        if (found && !found->empty()) return std::stoul(*found);
        std::this_thread::sleep_for(Milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<WindowId> rootWindow(const XvfbServer& server)
{
    // A depth of 0 keeps the search at the root window itself.
    std::optional<std::string> root = xCommand(server, {"xdotool", "search", "--maxdepth", "0", "--name", ""});
    if (!root || root->empty()) return std::nullopt;
    return std::stoul(*root);
}

std::optional<WindowGeometry> windowGeometry(const XvfbServer& server, WindowId window)
{
    std::optional<std::string> info = xCommand(server, {"xwininfo", "-id", windowArgument(window)});
    if (!info) return std::nullopt;
    // Returns the number behind a label in xwininfo's text; atoi skips the spaces between, so
    // "Width: 640" gives 640.
    auto valueAfter = [&](const std::string& label) -> std::optional<int> {
        std::size_t at = info->find(label);
        if (at == std::string::npos) return std::nullopt;
        return std::atoi(info->c_str() + at + label.size());
    };
    auto x = valueAfter("Absolute upper-left X:");
    auto y = valueAfter("Absolute upper-left Y:");
    auto width = valueAfter("Width:");
    auto height = valueAfter("Height:");
    if (!x || !y || !width || !height) return std::nullopt;
    return WindowGeometry{*x, *y, *width, *height};
}

std::optional<std::string> windowTitle(const XvfbServer& server, WindowId window)
{
    std::optional<std::string> name = xCommand(server, {"xdotool", "getwindowname", windowArgument(window)});
    if (name && !name->empty() && name->back() == '\n') name->pop_back();
    return name;
}

std::optional<std::vector<std::string>> windowClass(const XvfbServer& server, WindowId window)
{
    // xprop prints: WM_CLASS(STRING) = "instance", "Class"
    std::optional<std::string> line = xCommand(server, {"xprop", "-id", windowArgument(window), "WM_CLASS"});
    if (!line) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t open = line->find('"');
    // Collects the text between each pair of quotes. A window without the property has no quotes
    // in its line, so the result is an empty list and not a missing one.
    while (open != std::string::npos) {
        std::size_t close = line->find('"', open + 1);
        if (close == std::string::npos) break;
        parts.push_back(line->substr(open + 1, close - open - 1));
        open = line->find('"', close + 1);
    }
    return parts;
}

bool focusWindow(const XvfbServer& server, WindowId window)
{
    // With --sync, xdotool returns only once the window has the focus, so keys sent next do not go
    // elsewhere.
    return xCommandOk(server, {"xdotool", "windowfocus", "--sync", windowArgument(window)});
}

bool pressKeys(const XvfbServer& server, std::initializer_list<std::string> keys)
{
    std::vector<std::string> command{"xdotool", "key", "--delay", "20"};
    command.insert(command.end(), keys.begin(), keys.end());
    return xCommandOk(server, command);
}

bool holdKey(const XvfbServer& server, const std::string& key, Milliseconds duration)
{
    // One xdotool run does the press, the wait and the release, so starting processes adds nothing
    // to the hold; 1500 ms is passed as 1.500000. The duration must stay below xCommand's limit of
    // ten seconds, or the run is killed before the release.
    return xCommandOk(server, {"xdotool", "keydown", key, "sleep", std::to_string(duration.count() / 1000.0),
                               "keyup", key});
}

// The key stays down on the server after xdotool has left, and auto-repeats there, until keyUp
// releases it.
bool keyDown(const XvfbServer& server, const std::string& key)
{
    return xCommandOk(server, {"xdotool", "keydown", key});
}

bool keyUp(const XvfbServer& server, const std::string& key) { return xCommandOk(server, {"xdotool", "keyup", key}); }

bool setLayouts(const XvfbServer& server, const std::string& layouts)
{
    return xCommandOk(server, {"setxkbmap", "-layout", layouts});
}

// Groups count from 0 in the order given to setLayouts: after "us,de", group 1 is the German
// layout.
bool lockLayoutGroup(const XvfbServer& server, int group)
{
    Display* display = XOpenDisplay(server.displayName().c_str());
    if (!display) return false;
    bool locked = XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
    XkbStateRec state{};
    // XkbLockGroup only queues its request. Asking for the state sends it and waits for the
    // answer, so true means that the server really is in that group.
    locked = locked && XkbGetState(display, XkbUseCoreKbd, &state) == Success && state.group == group;
    XCloseDisplay(display);
    return locked;
}

bool setKeycode(const XvfbServer& server, int keycode, bool down)
{
    Display* display = XOpenDisplay(server.displayName().c_str());
    if (!display) return false;
    // A moment passes after the press and after the release, as with a finger: X11 clients take
    // a release and a press of one key at the same instant for an auto-repeat.
    constexpr Milliseconds keyTime(20);
    const bool sent = XTestFakeKeyEvent(display, static_cast<KeyCode>(keycode), down ? True : False, CurrentTime);
    // The event must reach the server before the pause starts, or the pause would not separate it
    // from the next one.
    XSync(display, False);
    std::this_thread::sleep_for(keyTime);
    XCloseDisplay(display);
    return sent;
}

bool pressKeycode(const XvfbServer& server, int keycode)
{
    // A press that could not be sent skips the release and makes the whole call fail.
    return setKeycode(server, keycode, true) && setKeycode(server, keycode, false);
}

bool movePointer(const XvfbServer& server, WindowId window, int x, int y)
{
    return xCommandOk(server, {"xdotool", "mousemove", "--window", windowArgument(window),
                               std::to_string(x), std::to_string(y)});
}

bool click(const XvfbServer& server, WindowId window, int x, int y, int button)
{
    return movePointer(server, window, x, y) && xCommandOk(server, {"xdotool", "click", std::to_string(button)});
}

// Xlib's default error handler ends the whole process; a window that went away on its own
// between finding and closing it must fail the one call, not the test program.
namespace {
// Xlib's error handler is a plain function without a context argument, so it reports through this
// variable, which closeWindow clears before each use.
bool xRequestFailed = false;
int recordXError(Display*, XErrorEvent*)
{
    xRequestFailed = true;
    return 0;
}
}  // namespace

bool closeWindow(const XvfbServer& server, WindowId window)
{
    // xdotool's windowclose destroys the window behind the program's back; a window manager's
    // close button instead asks the program with a WM_DELETE_WINDOW client message.
    Display* display = XOpenDisplay(server.displayName().c_str());
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means that the data is read as the array of longs filled in below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    xRequestFailed = false;
    XErrorHandler previous = XSetErrorHandler(recordXError);
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program under test.
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // Errors arrive only with a later reply. This sync has to come before the old handler returns,
    // or an error about a vanished window would reach that one instead.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    // XSendEvent's own result does not tell whether the window existed; that comes from the flag.
    return sent != 0 && !xRequestFailed;
}

std::optional<platform::Canvas> screenshot(const XvfbServer& server, WindowId window)
{
    TemporaryFolder folder;
    std::string path = folder.file("window.png");
    if (!xCommandOk(server, {"import", "-window", windowArgument(window), "png:" + path})) return std::nullopt;
    return readPng(path);
}

std::optional<platform::Canvas> screenshotOnceShown(const XvfbServer& server, WindowId window,
                                                    const std::function<bool(const platform::Canvas&)>& shows,
                                                    Milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::optional<platform::Canvas> shot = screenshot(server, window);
        // At the deadline the last picture is returned even if shows refused it, so that a test
        // can report what was on screen. A result alone therefore does not mean that the condition
        // was met.
        if ((shot && shows(*shot)) || std::chrono::steady_clock::now() >= deadline) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<platform::Canvas> readPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set between the two libpng calls, this makes the library convert any PNG, with palette, grey
    // or alpha, to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    platform::Canvas canvas(static_cast<int>(image.width), static_cast<int>(image.height));
    std::uint32_t* pixels = canvas.storage();
    // Packs each pixel as 0x00RRGGBB, row after row without gaps: the bytes 0x12, 0x34, 0x56
    // become 0x123456.
    for (std::size_t i = 0; i < rgb.size() / 3; ++i)
        pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    return canvas;
}

}  // namespace desktoptest
