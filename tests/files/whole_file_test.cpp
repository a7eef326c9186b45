// Files written whole, as Save and the report write them, and read as Open reads them, on a
// real file system: what is not a plain file is left alone, another user's file stays theirs,
// names keep their bytes, and nothing waits.
#include "varnock/files/file_name.h"
#include "varnock/files/technology_file.h"
#include "varnock/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnock {
namespace {

// Any string of bytes comes back from the program's text of it as it was; UTF-8 is read as
// UTF-8.
class FileNameBytes : public testing::TestWithParam<const char*> {};

TEST_P(FileNameBytes, ComeBackAsTheyWere) {
    const QByteArray bytes(GetParam());
    EXPECT_EQ(native_file_name(file_name_text(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameBytes,
                         testing::Values("board.tec", "K\xc3\xa4rt\xc3\xa9.tec",
                                         "\xf0\x9f\x98\x80 emoji.tec", "bad\xff.tec", "cut \xc3",
                                         "overlong \xc0\xaf", "surrogate \xed\xa0\x80",
                                         "beyond \xf4\x90\x80\x80", "\xfe\xff\xef\xbf\xbd",
                                         "lead then \xe2\x82 ascii", "\x80\xbf"));

TEST(FileName, UnicodeNamesAreTheirText) {
    EXPECT_EQ(file_name_text("K\xc3\xa4rt\xc3\xa9 \xf0\x9f\x98\x80.tec"),
              QStringLiteral(u"Kärté 😀.tec"));
    // A real character whose second half lies where escaped bytes do.
    const QString paired = QString::fromUcs4(U"\U00010080");
    EXPECT_EQ(native_file_name(paired), paired.toUtf8());
    EXPECT_NE(file_name_text("bad\xff"), file_name_text("bad\xfe"));
}

#ifdef Q_OS_UNIX

QByteArray native(const QTemporaryDir& dir, const char* name) {
    return QFile::encodeName(dir.path()) + '/' + name;
}

bool is_pipe(const QByteArray& name) {
    struct stat s {};
    return ::lstat(name.constData(), &s) == 0 && S_ISFIFO(s.st_mode);
}

// Save onto a pipe, or through a link onto one, would leave a plain file in its place.
TEST(WholeFile, SaveLeavesAPipeAlone) {
    const QTemporaryDir dir;
    const QByteArray pipe = native(dir, "pipe.tec");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.constData(), native(dir, "link.tec").constData()), 0);
    for (const char* name : {"pipe.tec", "link.tec"}) {
        const QString problem =
            write_technology_file(dir.filePath(QString::fromLatin1(name)), "{}");
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Could not save"))) << name;
        EXPECT_TRUE(
            problem.endsWith(QStringLiteral("not a plain file but a pipe, socket or device.")))
            << problem.toStdString();
    }
    EXPECT_TRUE(is_pipe(pipe));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({QStringLiteral("link.tec"), QStringLiteral("pipe.tec")}));
}

// Root saving over another user's file leaves it theirs, group and permissions included.
TEST(WholeFile, SaveKeepsTheOwnerGroupAndPermissions) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "Only root may give a file to another user.";
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theirs.tec"));
    ASSERT_TRUE(write_whole_file(path, "old").isEmpty());
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 0604), 0);
    EXPECT_EQ(write_technology_file(path, "new"), QString());
    struct stat s {};
    ASSERT_EQ(::stat(name.constData(), &s), 0);
    EXPECT_EQ(s.st_uid, uid_t(65534));
    EXPECT_EQ(s.st_gid, gid_t(65534));
    EXPECT_EQ(s.st_mode & 07777, mode_t(0604));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
}

// A name that is not UTF-8 is written and read under its own bytes, not under U+FFFD's.
TEST(WholeFile, ANameThatIsNotUtf8KeepsItsBytes) {
    const QTemporaryDir dir;
    const QByteArray name = native(dir, "stack\xff.tec");
    const QString text = file_name_text(name);
    ASSERT_EQ(write_whole_file(text, "no JSON"), QString());
    EXPECT_EQ(::access(name.constData(), F_OK), 0);
    // Found, read, and refused for what it holds.
    const QString problem = read_technology_file(text).problem;
    EXPECT_TRUE(problem.contains(QStringLiteral("does not hold JSON text")))
        << problem.toStdString();
    EXPECT_TRUE(same_file(text, text));
    EXPECT_FALSE(same_file(text, file_name_text(native(dir, "stack\xfe.tec"))));
    EXPECT_EQ(::unlink(name.constData()), 0);
}

#endif

#ifdef Q_OS_LINUX

// A file held with a lease looks plain, but an ordinary open waits until the holder lets go
// (45 s by default), with the window frozen: Open refuses it at once instead.
TEST(TechnologyFile, OpenRefusesAFileThatCannotBeReadAtOnce) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.tec"));
    ASSERT_TRUE(write_whole_file(path, "{}").isEmpty());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The holder is told by SIGIO that someone wants the file; this test only holds on.
    const auto old = std::signal(SIGIO, SIG_IGN);
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        ::close(fd);
        std::signal(SIGIO, old);
        GTEST_SKIP() << "This file system gives no leases.";
    }
    const QString problem = read_technology_file(path).problem;
    ::close(fd);
    std::signal(SIGIO, old);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Could not open")));
    EXPECT_TRUE(problem.endsWith(QStringLiteral("Resource temporarily unavailable")))
        << problem.toStdString();
}

#endif

// One file under any of its names; two files with equal bytes are two files.
TEST(WholeFile, SameFileFollowsNamesAndLinks) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board.tec"));
    const QString twin = dir.filePath(QStringLiteral("twin.tec"));
    ASSERT_TRUE(write_whole_file(file, "{}").isEmpty());
    ASSERT_TRUE(write_whole_file(twin, "{}").isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link.tec"))));
    EXPECT_TRUE(same_file(file, file));
    EXPECT_TRUE(same_file(file, dir.filePath(QStringLiteral("sub/../board.tec"))));
    EXPECT_TRUE(same_file(dir.filePath(QStringLiteral("link.tec")), file));
    EXPECT_FALSE(same_file(file, twin));
    EXPECT_FALSE(same_file(file, dir.filePath(QStringLiteral("none.tec"))));
    EXPECT_FALSE(same_file(dir.filePath(QStringLiteral("none.tec")),
                           dir.filePath(QStringLiteral("none.tec"))));
}

} // namespace
} // namespace varnock
