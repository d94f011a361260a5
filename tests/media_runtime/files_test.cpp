// files_test.cpp - text streams, folders and atomic replacement.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "runtime_fixture.h"

TEST(Files, LinesAreWrittenCrLfAndReadWithEitherEnding) {
  ScratchDir dir;
  const int out = WriteFile(dir / "a.txt");
  ASSERT_NE(out, 0);
  WriteLine(out, "one");
  WriteLine(out, "");
  WriteLine(out, "three");
  CloseStream(out);
  EXPECT_EQ(ReadFileText(dir / "a.txt"), "one\r\n\r\nthree\r\n");

  WriteText(dir / "b.txt", "lf\ncrlf\r\nlast");
  const int in = ReadFile(dir / "b.txt");
  ASSERT_NE(in, 0);
  std::vector<std::string> lines;
  while (!Eof(in)) lines.push_back(ReadLine(in));
  CloseStream(in);
  EXPECT_EQ(lines, (std::vector<std::string>{"lf", "crlf", "last"}));
  EXPECT_EQ(ReadLine(in), "");  // closed
  EXPECT_TRUE(Eof(in));
}

TEST(Files, OverlongLinesAreCutButTheNextLineIsIntact) {
  ScratchDir dir;
  WriteText(dir / "long.txt", std::string(200000, 'x') + "\nnext\n");
  const int in = ReadFile(dir / "long.txt");
  EXPECT_EQ(ReadLine(in).size(), 64u * 1024);
  EXPECT_EQ(ReadLine(in), "next");
  EXPECT_TRUE(Eof(in));
  CloseStream(in);
}

TEST(Files, TypesFoldersAndBadHandles) {
  ScratchDir dir;
  WriteText(dir / "f", "x");
  EXPECT_EQ(FileType(dir / "f"), 1);
  EXPECT_EQ(FileType(dir.path()), 2);
  EXPECT_EQ(FileType(dir / "none"), 0);
  EXPECT_EQ(FileType(""), 0);
  EXPECT_EQ(ReadFile(dir / "none"), 0);
  EXPECT_EQ(ReadFile(dir.path()), 0);
  EXPECT_EQ(WriteFile(dir / "no/such/folder.txt"), 0);

  const std::string before = CurrentDir();
  ASSERT_TRUE(ChangeDir(dir.path()));
  EXPECT_EQ(std::filesystem::canonical(CurrentDir()),
            std::filesystem::canonical(dir.path()));
  ASSERT_TRUE(ChangeDir(".."));
  EXPECT_FALSE(ChangeDir("no-such-folder"));
  ASSERT_TRUE(ChangeDir(before));

  // A handle of another kind is no stream.
  WriteLine(12345, "x");
  EXPECT_TRUE(Eof(0));
  CloseStream(0);
}

TEST(Files, WriteFileAtomicReplacesWholeFiles) {
  ScratchDir dir;
  const std::string path = dir / "Setup.ini";
  ASSERT_TRUE(WriteFileAtomic(path, "old contents\r\n"));
  ASSERT_TRUE(WriteFileAtomic(path, "new\r\n"));
  EXPECT_EQ(ReadFileText(path), "new\r\n");
  EXPECT_FALSE(WriteFileAtomic(dir / "missing/x.txt", "x"));
  EXPECT_FALSE(WriteFileAtomic(dir.path(), "x"));  // a folder
  // No temporary files are left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// The saved file takes the umask's permissions, but the owner always keeps
// read and write: under a umask that hides them (as the web build's C
// library starts with) the next start could not read its own scores.
TEST(Files, WriteFileAtomicLeavesAFileTheOwnerCanReadBack) {
  ScratchDir dir;
  const std::string path = dir / "scores.dat";
  const struct {
    mode_t umask;
    mode_t expected;
  } cases[] = {{022, 0644}, {077, 0600}, {0777, 0600}};
  for (const auto& c : cases) {
    const mode_t before = umask(c.umask);
    const bool written = WriteFileAtomic(path, "0|Ann|0\r\n");
    umask(before);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.expected) << std::oct << c.umask;
    EXPECT_EQ(ReadFileText(path), "0|Ann|0\r\n");
  }
}

// Raw bytes (zero bytes and CR included) up to a cap that may fall inside
// or beyond a read piece; a missing file or a folder reads as nothing.
TEST(Files, ReadFileBytesGivesTheStoredBytesUpToTheCap) {
  ScratchDir dir;
  std::string stored(200000, 'a');
  stored[1] = '\0';
  stored[2] = '\r';
  stored.back() = 'z';
  const std::string path = dir / "data.bin";
  ASSERT_TRUE(WriteFileAtomic(path, stored));
  std::string read = "left over";
  EXPECT_TRUE(ReadFileBytes(path, read));
  EXPECT_EQ(read, stored);
  for (const size_t cap : {size_t{0}, size_t{3}, size_t{65536}, size_t{70000},
                           size_t{200000}, size_t{300000}}) {
    EXPECT_TRUE(ReadFileBytes(path, read, cap)) << cap;
    EXPECT_EQ(read, stored.substr(0, cap)) << cap;
  }
  EXPECT_FALSE(ReadFileBytes(dir / "missing.bin", read));
  EXPECT_EQ(read, "");
  EXPECT_FALSE(ReadFileBytes(dir.path(), read));
  EXPECT_EQ(read, "");
}

namespace {
// Limits file sizes so the write fails part way (as a full disk would), and
// exits with 0 when WriteFileAtomic reported the failure.
[[noreturn]] void WriteBigFileUnderSizeLimit(const std::string& path) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::exit(WriteFileAtomic(path, std::string(100000, 'n')) ? 1 : 0);
}
}  // namespace

TEST(Files, WriteFileAtomicKeepsTheOldFileWhenTheWriteFails) {
  ScratchDir dir;
  const std::string path = dir / "scores.dat";
  const std::string old = "line 1\r\nline 2\r\n";
  WriteText(path, old);
  // In a child process, so the limit does not outlive the test.
  EXPECT_EXIT(WriteBigFileUnderSizeLimit(path), ::testing::ExitedWithCode(0),
              "");
  EXPECT_EQ(ReadFileText(path), old);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // the partial temporary file was removed
}

// What a save killed between writing and renaming leaves: `<file>.XXXXXX`.
// Only those of the names the program writes go; anything else that merely
// looks similar stays.
TEST(Files, LeftoverTemporariesOfOurOwnFilesAreRemoved) {
  ScratchDir dir;
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"Setup.ini.a1B2c3", true},   {"scores.dat.XyZ789", true},
      {"Setup.ini", false},         {"scores.dat", false},
      {"Setup.ini.a1B2c", false},    // five characters
      {"Setup.ini.a1B2c34", false},  // seven
      {"Setup.ini.a1-2c3", false},   // not a mkstemp suffix
      {"notes.txt.a1B2c3", false},   // not a file we write
      {"XSetup.ini.a1B2c3", false},  // a longer name
  };
  for (const Case& c : cases) WriteText(dir / c.name, "x");
  std::filesystem::create_directory(dir / "scores.dat.FOLDER");

  std::vector<std::string> removed =
      RemoveLeftoverTemporaries(dir.path(), {"Setup.ini", "scores.dat"});
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"Setup.ini.a1B2c3",
                                               "scores.dat.XyZ789"}));
  for (const Case& c : cases) {
    EXPECT_EQ(FileType(dir / c.name), c.removed ? 0 : 1) << c.name;
  }
  EXPECT_EQ(FileType(dir / "scores.dat.FOLDER"), 2) << "folders are left";
  EXPECT_TRUE(RemoveLeftoverTemporaries(dir / "missing", {"x"}).empty());
}

TEST(Files, ReadsFromAnOffsetAndCopiesWholeFilesAtomically) {
  ScratchDir dir;
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);
  WriteText(dir / "big", big);
  EXPECT_EQ(FileSize(dir / "big"), static_cast<int64_t>(big.size()));
  EXPECT_EQ(FileSize(dir / "none"), -1);
  EXPECT_EQ(FileSize(dir.path()), -1);

  std::string part;
  ASSERT_TRUE(ReadFileBytesAt(dir / "big", 70000, part, 100));
  EXPECT_EQ(part, big.substr(70000, 100));
  ASSERT_TRUE(ReadFileBytesAt(dir / "big", big.size() + 5, part, 100));
  EXPECT_TRUE(part.empty());

  ASSERT_TRUE(CopyFileAtomic(dir / "big", dir / "copy"));
  EXPECT_EQ(ReadFileText(dir / "copy"), big);
  EXPECT_FALSE(CopyFileAtomic(dir / "none", dir / "copy2"));
  EXPECT_EQ(FileType(dir / "copy2"), 0);
  EXPECT_TRUE(RemoveLeftoverTemporaries(dir.path(), {"copy", "copy2"}).empty())
      << "no temporary file is left behind";
}
