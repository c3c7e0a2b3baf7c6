// Our link library: calls on a null link, launching without a shell, a kernel
// that dies or will not end, many texts sent before any answer is read, and a
// kernel that sends more than the link may hold.
#include "TestHelpers.h"
#include "WSTPLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

QByteArray launchText(const QString& kernelPath)
{
    return ("-linkname \"" + kernelPath + " -wstp -noprompt\" -linklaunch").toUtf8();
}

void send(WSLINK link, const char* text)
{
    WSPutFunction(link, "EnterTextPacket", 1);
    WSPutString(link, text);
    WSEndPacket(link);
    WSFlush(link);
}

// Starts the stand-in kernel in mode (through kernelPath, when given); it writes its
// process id to record, read into *pid.
void launchWithPid(WSENV env, const QByteArray& mode, const QString& record, WSLINK* link, pid_t* pid,
                   const QString& kernelPath = appDir() + "/fakekernel")
{
    qputenv("FAKE_KERNEL_MODE", mode);
    qputenv("FAKE_KERNEL_RECORD", record.toUtf8());
    int error = 0;
    *link = WSOpenString(env, launchText(kernelPath).constData(), &error);
    QVERIFY(*link != nullptr);
    QTRY_VERIFY(QFile(record).size() > 0);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    *pid = file.readAll().trimmed().toInt();
    QVERIFY(*pid > 0);
}

// Whether a process has ended: gone, or a zombie that nobody has reaped yet.
bool hasEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const int afterName = fields.lastIndexOf(") ");
    return afterName < 0 || fields.mid(afterName + 2, 1) == "Z" || fields.mid(afterName + 2, 1) == "X";
}

// The most memory this process has held (VmHWM), in KiB; the mark is first set
// back to what it holds now, where the system allows it.
qint64 peakMemoryKiB(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The text of the next ReturnTextPacket; other packets are skipped.
QString nextAnswer(WSLINK link, int* code)
{
    while ((*code = WSNextPacket(link)) != WSPacketReturnText && *code != WSPacketNone)
        WSNewPacket(link);
    const char* text = nullptr;
    WSGetString(link, &text);
    const QString answer = text ? QString::fromUtf8(text) : QString();
    WSReleaseString(link, text);
    return answer;
}
} // namespace

class TestWSTPLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nullLinkDoesNothing();
    void launchTextsThatOpenNothing_data();
    void launchTextsThatOpenNothing();
    void noShellInterpretsThePath();
    void pathWithBlanksIsStarted_data();
    void pathWithBlanksIsStarted();
    void kernelAnswersOverTheLink();
    void programWithoutStandardInputAndOutput();
    void thousandsOfTextsBeforeTheFirstRead();
    void kernelThatDiesGivesZero();
    void brokenFrameEndsTheStreamWithoutBlocking();
    void packetLongerThanAnyAnswerEndsTheLink();
    void floodOfPacketsEndsTheLink_data();
    void floodOfPacketsEndsTheLink();
    void closeEndsAKernelThatWillNotExit();
    void waitsEndAtTheTimeout_data();
    void waitsEndAtTheTimeout();
    void whatTheKernelStartedEndsWithIt_data();
    void whatTheKernelStartedEndsWithIt();
};

void TestWSTPLink::initTestCase()
{
    QVERIFY(QFile::exists(appDir() + "/fakekernel"));
    QVERIFY(QFile::exists(appDir() + "/brantolkernel"));
}

void TestWSTPLink::nullLinkDoesNothing()
{
    const char* text = nullptr;
    QCOMPARE(WSActivate(nullptr), 0);
    QCOMPARE(WSPutFunction(nullptr, "EnterTextPacket", 1), 0);
    QCOMPARE(WSPutString(nullptr, "1+1"), 0);
    QCOMPARE(WSEndPacket(nullptr), 0);
    QCOMPARE(WSFlush(nullptr), 0);
    QCOMPARE(WSNextPacket(nullptr), 0);
    QCOMPARE(WSNewPacket(nullptr), 0);
    QCOMPARE(WSGetString(nullptr, &text), 0);
    QVERIFY(text == nullptr);
    WSReleaseString(nullptr, text);
    WSClose(nullptr);
    WSDeinitialize(nullptr);
}

void TestWSTPLink::launchTextsThatOpenNothing_data()
{
    QTest::addColumn<QByteArray>("launch");
    QTest::addColumn<int>("expectedError");
    const QByteArray kernel = (appDir() + "/fakekernel").toUtf8();
    QTest::newRow("kernel path that does not exist")
        << launchText("/nonexistent/math.exe") << int(WSErrorLaunchFailed);
    QTest::newRow("a folder is no kernel") << launchText(QDir::tempPath()) << int(WSErrorLaunchFailed);
    QTest::newRow("without -linklaunch")
        << "-linkname \"" + kernel + " -wstp -noprompt\"" << int(WSErrorLaunchText);
    QTest::newRow("without -linkname") << "\"" + kernel + "\" -linklaunch" << int(WSErrorLaunchText);
    QTest::newRow("unclosed quote") << "-linkname \"" + kernel + " -linklaunch" << int(WSErrorLaunchText);
    QTest::newRow("empty kernel path") << launchText(QString()) << int(WSErrorLaunchText);
    // Quotes inside the kernel path: another program named, or the path split in two.
    QTest::newRow("a second -linkname")
        << launchText(kernel + "\" -linkname \"/bin/true") << int(WSErrorLaunchText);
    QTest::newRow("a word left over") << launchText(kernel + "\" \"y") << int(WSErrorLaunchText);
}

void TestWSTPLink::launchTextsThatOpenNothing()
{
    QFETCH(QByteArray, launch);
    QFETCH(int, expectedError);
    WSENV env = WSInitialize(nullptr);
    int error = -1;
    WSLINK link = WSOpenString(env, launch.constData(), &error);
    QVERIFY(link == nullptr);
    QCOMPARE(error, expectedError);
    WSDeinitialize(env);
}

void TestWSTPLink::noShellInterpretsThePath()
{
    QTemporaryDir dir;
    const QString marker = dir.path() + "/marker";
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    const QStringList paths = {"/bin/true; touch " + marker, "$(touch " + marker + ")",
                               "`touch " + marker + "`", "/bin/true && touch " + marker};
    for (const QString& path : paths) {
        WSLINK link = WSOpenString(env, launchText(path).constData(), &error);
        QVERIFY2(link == nullptr, qPrintable(path));
        WSClose(link);
    }
    WSDeinitialize(env);
    QVERIFY(!QFile::exists(marker));
}

void TestWSTPLink::pathWithBlanksIsStarted_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("kernelName");
    QTest::newRow("blanks and an option word inside the path") << "Program Files -wstp"
                                                               << "fake kernel";
    QTest::newRow("a kernel name that itself ends in an option word") << "Program Files"
                                                                      << "fake -noprompt -wstp";
}

void TestWSTPLink::pathWithBlanksIsStarted()
{
    QFETCH(QString, folderName);
    QFETCH(QString, kernelName);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/" + folderName;
    QVERIFY(QDir().mkpath(folder));
    const QString kernel = folder + "/" + kernelName;
    QVERIFY(QFile::link(appDir() + "/fakekernel", kernel));
    qputenv("FAKE_KERNEL_MODE", "record");
    qunsetenv("FAKE_KERNEL_RECORD");
    WSENV env = WSInitialize(nullptr);
    int error = -1;
    WSLINK link = WSOpenString(env, launchText(kernel).constData(), &error);
    QVERIFY(link != nullptr);
    QCOMPARE(error, int(WSErrorNone));
    send(link, "x/.autofit");
    int code = 0;
    QCOMPARE(nextAnswer(link, &code), QStringLiteral("1.25"));
    QCOMPARE(code, int(WSPacketReturnText));
    send(link, "Exit");
    WSClose(link);
    WSDeinitialize(env);
}

void TestWSTPLink::kernelAnswersOverTheLink()
{
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/brantolkernel").constData(), &error);
    QVERIFY(link != nullptr);
    QCOMPARE(WSActivate(link), 1);
    send(link, "x=2;");
    send(link, "(* nothing to answer *)");
    send(link, "Foo[1]"); // an error: a message packet, no answer
    send(link, "x^10");
    int code = WSNextPacket(link);
    QCOMPARE(code, int(WSPacketText));
    const char* text = nullptr;
    QCOMPARE(WSGetString(link, &text), 1);
    QVERIFY(QString::fromUtf8(text).contains("Foo"));
    WSReleaseString(link, text);
    QCOMPARE(nextAnswer(link, &code), QStringLiteral("1024"));
    send(link, "Exit");
    QCOMPARE(WSNextPacket(link), 0); // the kernel ended: end of stream
    WSClose(link);
    WSDeinitialize(env);
}

void TestWSTPLink::programWithoutStandardInputAndOutput()
{
    // With descriptors 0 and 1 closed the link's own socket takes those numbers;
    // the kernel must still get it as its standard input and output.
    qputenv("FAKE_KERNEL_MODE", "record");
    qunsetenv("FAKE_KERNEL_RECORD");
    std::fflush(stdout);
    const int savedInput = ::dup(STDIN_FILENO);
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::close(STDIN_FILENO);
    ::close(STDOUT_FILENO);
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    send(link, "x/.autofit");
    send(link, "Exit"); // so that a kernel without output ends and the read below returns
    int code = 0;
    const QString answer = nextAnswer(link, &code);
    WSClose(link);
    WSDeinitialize(env);
    ::dup2(savedInput, STDIN_FILENO);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedInput);
    ::close(savedOutput);
    QVERIFY(link != nullptr);
    QCOMPARE(answer, QStringLiteral("1.25"));
}

void TestWSTPLink::thousandsOfTextsBeforeTheFirstRead()
{
    // Every text makes the kernel answer; nothing is read until all are written, so
    // the link must take the kernel's output while the program is still writing.
    qputenv("FAKE_KERNEL_MODE", "record");
    qunsetenv("FAKE_KERNEL_RECORD");
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    QVERIFY(link != nullptr);
    const int texts = 20000;
    const QByteArray padding(200, 'x');
    for (int i = 0; i < texts; ++i)
        send(link, QByteArray("p" + padding + "/.autofit").constData());
    int code = 0;
    for (int i = 1; i <= texts; ++i)
        QCOMPARE(nextAnswer(link, &code), QString::number(i) + ".25");
    send(link, "Exit");
    WSClose(link);
    WSDeinitialize(env);
}

void TestWSTPLink::kernelThatDiesGivesZero()
{
    qputenv("FAKE_KERNEL_MODE", "exit");
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    QVERIFY(link != nullptr);
    // Writing to a kernel that has gone must fail quietly, not end this process with SIGPIPE.
    for (int i = 0; i < 1000; ++i)
        send(link, "x/.autofit");
    QCOMPARE(WSNextPacket(link), 0);
    const char* text = nullptr;
    QCOMPARE(WSGetString(link, &text), 0);
    QVERIFY(text == nullptr);
    WSClose(link);
    WSDeinitialize(env);
}

void TestWSTPLink::brokenFrameEndsTheStreamWithoutBlocking()
{
    qputenv("FAKE_KERNEL_MODE", "bad-frame");
    qunsetenv("FAKE_KERNEL_RECORD");
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    QVERIFY(link != nullptr);
    send(link, "x/.autofit");
    int code = -1;
    QCOMPARE(nextAnswer(link, &code), QString());
    QCOMPARE(code, int(WSPacketNone));
    // The kernel goes on answering; its output must still be taken, or it would stop
    // reading and these writes would block.
    const QByteArray padding(200, 'x');
    for (int i = 0; i < 20000; ++i)
        send(link, QByteArray("p" + padding + "/.autofit").constData());
    QCOMPARE(WSNextPacket(link), 0);
    send(link, "Exit");
    WSClose(link);
    WSDeinitialize(env);
}

void TestWSTPLink::packetLongerThanAnyAnswerEndsTheLink()
{
    // The kernel announces a packet of 18 digits of bytes and sends five times the
    // longest answer of them: the link ends at the head, without buffering them.
    qputenv("FAKE_KERNEL_MODE", "huge-packet");
    qunsetenv("FAKE_KERNEL_RECORD");
    const qint64 before = peakMemoryKiB(true);
    QVERIFY(before > 0);
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    QVERIFY(link != nullptr);
    // A guard only: a link that waits for the whole packet would wait for ever.
    WSSetTimeout(link, 30000);
    QCOMPARE(WSNextPacket(link), 0);
    QCOMPARE(WSTimedOut(link), 0); // ended by the packet, not by the guard
    const char* text = nullptr;
    QCOMPARE(WSGetString(link, &text), 0);
    WSClose(link);
    WSDeinitialize(env);
    const qint64 grown = peakMemoryKiB(false) - before;
    QVERIFY2(grown < qint64(linkprotocol::longestPacket / 1024), qPrintable(QString::number(grown) + " KiB"));
}

void TestWSTPLink::floodOfPacketsEndsTheLink_data()
{
    QTest::addColumn<int>("packetBytes");
    QTest::addColumn<int>("packets");
    // No text at all, yet each packet the link keeps costs memory too.
    QTest::newRow("empty packets") << 0 << 2000000;
    // 256 MiB: sixteen times what the link may hold.
    QTest::newRow("packets of 1 MiB") << (1 << 20) << 256;
}

void TestWSTPLink::floodOfPacketsEndsTheLink()
{
    // The kernel sends packet after packet, each within the longest, while the
    // program reads none (as while it sends the measured points): the link holds at
    // most one longest packet of them, then ends as at one over-long packet.
    QFETCH(int, packetBytes);
    QFETCH(int, packets);
    QTemporaryDir dir;
    const QString record = dir.path() + "/sent";
    qputenv("FAKE_KERNEL_MODE", "flood");
    qputenv("FAKE_KERNEL_FLOOD", QByteArray::number(packetBytes) + ' ' + QByteArray::number(packets));
    qputenv("FAKE_KERNEL_RECORD", record.toUtf8());
    const qint64 before = peakMemoryKiB(true);
    QVERIFY(before > 0);
    WSENV env = WSInitialize(nullptr);
    int error = 0;
    WSLINK link = WSOpenString(env, launchText(appDir() + "/fakekernel").constData(), &error);
    QVERIFY(link != nullptr);
    // A guard only: a link that keeps every packet has no end of stream to give.
    WSSetTimeout(link, 10000);
    // The kernel says how many packets it sent once it is through; only then does
    // the program read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(record).size() > 0, 30000);
    QFile sentFile(record);
    QVERIFY(sentFile.open(QIODevice::ReadOnly));
    QCOMPARE(sentFile.readAll().trimmed().toInt(), packets);
    int read = 0;
    qint64 textBytes = 0;
    int code = 0;
    while ((code = WSNextPacket(link)) != WSPacketNone) {
        QCOMPARE(code, int(WSPacketText));
        const char* text = nullptr;
        QCOMPARE(WSGetString(link, &text), 1);
        textBytes += qint64(std::strlen(text));
        WSReleaseString(link, text);
        WSNewPacket(link);
        ++read;
    }
    QCOMPARE(WSTimedOut(link), 0); // ended by the bound, not by the guard
    QVERIFY2(read < packets, qPrintable(QString::number(read) + " packets kept"));
    QVERIFY2(textBytes <= qint64(linkprotocol::longestPacket), qPrintable(QString::number(textBytes)));
    QCOMPARE(textBytes, qint64(read) * packetBytes);
    WSClose(link);
    WSDeinitialize(env);
    qunsetenv("FAKE_KERNEL_FLOOD");
    qunsetenv("FAKE_KERNEL_RECORD");
    // What the link held, what it was assembling and what the program read: within
    // two longest packets, where keeping every packet took several times that.
    const qint64 grown = peakMemoryKiB(false) - before;
    QVERIFY2(grown < qint64(2 * linkprotocol::longestPacket / 1024),
             qPrintable(QString::number(grown) + " KiB"));
}

void TestWSTPLink::closeEndsAKernelThatWillNotExit()
{
    QTemporaryDir dir;
    WSENV env = WSInitialize(nullptr);
    WSLINK link = nullptr;
    pid_t pid = 0;
    launchWithPid(env, "stubborn", dir.path() + "/pid", &link, &pid);
    if (QTest::currentTestFailed())
        return;
    send(link, "Exit");
    // A kernel that ignores Exit is terminated: WSClose returns (else the test runs into its time-out).
    WSClose(link);
    // Reaped: not even a zombie is left.
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
    WSDeinitialize(env);
    qunsetenv("FAKE_KERNEL_RECORD");
}

void TestWSTPLink::waitsEndAtTheTimeout_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("a kernel that reads but never answers: the wait for a packet ends") << "silent";
    QTest::newRow("a kernel that reads nothing: the write ends") << "stubborn";
}

void TestWSTPLink::waitsEndAtTheTimeout()
{
    QFETCH(QString, mode);
    QTemporaryDir dir;
    WSENV env = WSInitialize(nullptr);
    WSLINK link = nullptr;
    pid_t pid = 0;
    launchWithPid(env, mode.toUtf8(), dir.path() + "/pid", &link, &pid);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(WSSetTimeout(link, 300), 1);
    QCOMPARE(WSTimedOut(link), 0);

    QElapsedTimer clock;
    clock.start();
    // Far more than the socket holds: a kernel that reads nothing blocks the writes.
    const QByteArray padding(4000, 'x');
    int flushed = 1;
    for (int i = 0; i < 10000 && flushed; ++i) {
        WSPutFunction(link, "EnterTextPacket", 1);
        WSPutString(link, QByteArray("p" + padding + "/.autofit").constData());
        WSEndPacket(link);
        flushed = WSFlush(link);
    }
    QCOMPARE(WSNextPacket(link), 0);
    QCOMPARE(WSTimedOut(link), 1);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The kernel was ended then: every later call returns at once, and closing does
    // not wait for it to exit by itself.
    clock.restart();
    send(link, "Exit");
    QCOMPARE(WSNextPacket(link), 0);
    WSClose(link);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(::kill(pid, 0), -1);
    WSDeinitialize(env);
    qunsetenv("FAKE_KERNEL_RECORD");
}

void TestWSTPLink::whatTheKernelStartedEndsWithIt_data()
{
    QTest::addColumn<bool>("deadline"); // else the link is closed while the kernel ignores Exit
    QTest::newRow("a wait runs past its bound") << true;
    QTest::newRow("closing a kernel that will not exit") << false;
}

void TestWSTPLink::whatTheKernelStartedEndsWithIt()
{
    // A kernel started through a wrapper script that waits for it: the process the
    // link started is the script, the kernel its child.
    QFETCH(bool, deadline);
    QTemporaryDir dir;
    const QString wrapper = dir.path() + "/kernel wrapper";
    QFile script(wrapper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n\"" + QFile::encodeName(appDir()) + "/fakekernel\" \"$@\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    WSENV env = WSInitialize(nullptr);
    WSLINK link = nullptr;
    pid_t pid = 0;
    launchWithPid(env, "stubborn", dir.path() + "/pid", &link, &pid, wrapper);
    if (QTest::currentTestFailed())
        return;
    // Should the kernel outlive a failed check, it must not outlive the test.
    struct Reaper
    {
        pid_t pid;
        ~Reaper()
        {
            if (!hasEnded(pid))
                ::kill(pid, SIGKILL);
        }
    } reaper{pid};
    if (deadline) {
        QCOMPARE(WSSetTimeout(link, 300), 1);
        send(link, "x/.autofit");
        QCOMPARE(WSNextPacket(link), 0);
        QCOMPARE(WSTimedOut(link), 1);
        QTRY_VERIFY(hasEnded(pid));
        WSClose(link);
    } else {
        send(link, "Exit");
        WSClose(link);
        QTRY_VERIFY(hasEnded(pid));
    }
    WSDeinitialize(env);
    qunsetenv("FAKE_KERNEL_RECORD");
}

QTEST_GUILESS_MAIN(TestWSTPLink)
#include "tst_wstplink.moc"
