// install_test.cpp - the program as a player gets it: installed under a
// prefix with a read-only data folder, started from anywhere, keeping its
// files in the player's own folder; the desktop files it installs; the
// Debian package's contents; and where it looks for its data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "media/media.h"
#include "process_support.h"
#include "run_support.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

// The application id names the desktop entry, the metainfo file and every icon, so the install
// checks below look each of them up by it.
constexpr const char* kAppId = "example.zozdashmite.ZozDashmite";
// Handed to the program after --now on every launch here, so all runs in this file get the same
// value.
constexpr const char* kNow = "06 Dec 2026 17:05:09";

// The executable in the build tree; StartDir copies it into scratch folders so it can run away
// from the source tree's data.
std::string Program() { return std::string(ZOZ_BINARY_DIR) + "/zozdashmite"; }

// One installed copy for every test here.
const fs::path& InstalledPrefix() {
  // Function-local statics, so the scratch folder outlives every test and the install runs once,
  // on the first call; C++ makes that first initialisation thread-safe.
  static Scratch scratch;
  static const fs::path prefix = [] {
    const fs::path p = scratch / "prefix";
    // Installs the build into the scratch prefix, sending all output to a log; a failed install is
    // only reported here and the prefix is still returned, so the callers' own checks of files
    // under it fail next.
    const int code = Shell("cmake --install '" + std::string(ZOZ_BINARY_DIR) +
                           "' --prefix '" + p.string() + "' >'" +
                           (scratch / "install.log").string() + "' 2>&1");
    EXPECT_EQ(code, 0) << ReadAll(scratch / "install.log");
    return p;
  }();
  return prefix;
}

// Every file under `folder`, relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
  // A set keeps the names sorted, so two listings of the same folder, taken before and after a
  // run, compare directly with ==.
  std::set<std::string> names;
  // The error code keeps the iterator from throwing; a folder that cannot be opened gives an empty
  // set.
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// Clears the write bits for owner, group and others, leaving read and execute as they were.
void MakeReadOnly(const fs::path& folder) {
  const auto readOnly =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    fs::permissions(entry.path(), readOnly, fs::perm_options::remove);
  // The recursive iterator never visits the folder it starts from, so the top folder is changed on
  // its own, after its contents.
  fs::permissions(folder, readOnly, fs::perm_options::remove);
}

TEST(InstalledCopy, PlaysFromAnyFolderAndKeepsItsFilesInTheUserFolder) {
  const fs::path& prefix = InstalledPrefix();
  const fs::path data = prefix / "share" / "zozdashmite" / "Files";
  // Everything below relies on the install having placed the data tree, with its week folder,
  // under share.
  ASSERT_TRUE(fs::is_directory(data / "240"));

  // A copy of the installed tree, so making it read-only touches no other
  // test's files.
  Scratch scratch;
  const fs::path copy = scratch / "usr";
  fs::copy(prefix, copy, fs::copy_options::recursive);
  const fs::path copyData = copy / "share" / "zozdashmite" / "Files";
  // Only the program's share folder is made read-only; bin and the rest of the copy keep their
  // permissions.
  MakeReadOnly(copy / "share" / "zozdashmite");
  // Taken after the permissions change and compared with a second listing after play, so any file
  // the run added or removed shows up.
  const std::set<std::string> shipped = FilesUnder(copyData);

  fs::create_directories(scratch / "home");
  fs::create_directories(scratch / "xdg");
  fs::create_directories(scratch / "anywhere");
  // Both folders must be writable by the ordinary user that launch.asOrdinaryUser runs the program
  // as.
  HandToOrdinaryUser(scratch / "home");
  HandToOrdinaryUser(scratch / "xdg");
  // The folder the program is expected to create under XDG_DATA_HOME for its setup, log, scores
  // and screenshots.
  const fs::path user = scratch / "xdg" / "zozdashmite";

  // Start a game, take a screenshot, close the window in play.
  std::ofstream(scratch / "play.txt")
      << "t6500 tap Z\nt7500 tap F11\nt8000 close\nt8500 tap Escape\n";
  Launch launch;
  launch.program = (copy / "bin" / "zozdashmite").string();
  launch.arguments = {"--headless", "--script", (scratch / "play.txt").string(),
                      "--now",      kNow,       "--max-ms",
                      "60000"};
  // A start folder that must still be empty afterwards, so nothing is written relative to the
  // working directory.
  launch.folder = scratch / "anywhere";
  launch.environment = {{"HOME", (scratch / "home").string()},
                        {"XDG_DATA_HOME", (scratch / "xdg").string()}};
  launch.errors = scratch / "stderr.txt";
  launch.asOrdinaryUser = true;
  const Ended first = WaitFor(Start(launch), 120);
  ASSERT_TRUE(first.exited);
  ASSERT_EQ(first.exitCode, 0) << ReadAll(scratch / "stderr.txt");

  EXPECT_NE(ReadAll(user / "Setup.ini").find("[Controls]\r\n"),
            std::string::npos);
  const std::string log = ReadAll(user / "Debug.txt");
  // The log names both folders it settled on, each on a line of its own ending in CRLF.
  EXPECT_NE(log.find("\tData Folder : " + copyData.string() + "\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\tUser Folder : " + user.string() + "\r\n"),
            std::string::npos)
      << log;
  // The game closed in play is recorded as a quit.
  EXPECT_NE(ReadAll(user / "240" / "scores.dat").find("|"), std::string::npos);
  // Exactly one PNG is expected in the user folder, from the single F11 tap in the script.
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(user))
    shots += entry.path().extension() == ".png";
  EXPECT_EQ(shots, 1);
  // Nothing was written into the data tree, or into the start folder.
  EXPECT_EQ(FilesUnder(copyData), shipped);
  EXPECT_TRUE(fs::is_empty(scratch / "anywhere"));

  // A second start finds the settings and the result.
  std::ofstream(scratch / "again.txt")
      << "t3000 dump " << (scratch / "xdg" / "again.txt").string() << "\n";
  // Index 2 is the value after --script and the last element is the value after --max-ms, so the
  // second run reuses everything else and is cut off at 3500 ms.
  launch.arguments[2] = (scratch / "again.txt").string();
  launch.arguments.back() = "3500";
  const Ended second = WaitFor(Start(launch), 120);
  ASSERT_TRUE(second.exited);
  // Exit code 3 is what a run still going when --max-ms runs out returns; it is expected here
  // because the script only dumps state at 3000 ms and never quits.
  EXPECT_EQ(second.exitCode, 3) << ReadAll(scratch / "stderr.txt");
  EXPECT_NE(ReadAll(user / "Debug.txt").find("\tReading Setup File\r\n"),
            std::string::npos);
  // One record: the game closed in play during the first run, read back from the user folder.
  EXPECT_NE(ReadAll(scratch / "xdg" / "again.txt").find("ScoreList.count=1"),
            std::string::npos);
}

TEST(InstalledCopy, DesktopFilesValidateAndEverythingIsInPlace) {
  const fs::path& prefix = InstalledPrefix();
  const fs::path share = prefix / "share";
  const std::string desktop =
      (share / "applications" / (std::string(kAppId) + ".desktop")).string();
  const std::string metainfo =
      (share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string();
  Scratch scratch;
  const std::string out = (scratch / "out.txt").string();
  // Both validators write to the same output file, which is only read into the failure message
  // when a check fails.
  EXPECT_EQ(
      Shell("desktop-file-validate '" + desktop + "' >'" + out + "' 2>&1"), 0)
      << ReadAll(out);
  // --no-net keeps the metainfo validation offline.
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" + metainfo + "' >'" + out +
                  "' 2>&1"),
            0)
      << ReadAll(out);

  EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "zozdashmite"));
  EXPECT_TRUE(fs::is_regular_file(share / "man" / "man6" / "zozdashmite.6"));
  // Each hicolor size folder must hold a PNG that loads and is exactly that many pixels square.
  for (const int size : {48, 64, 128, 256}) {
    const std::string folder =
        std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = share / "icons" / "hicolor" / folder / "apps" /
                          (std::string(kAppId) + ".png");
    Pixmap pixels;
    ASSERT_TRUE(LoadPixmapPNG(icon.string(), pixels)) << icon;
    EXPECT_EQ(pixels.width, size);
    EXPECT_EQ(pixels.height, size);
  }
  // rfind with position 0 tests whether a name starts with "LICENSE-"; exactly three such files
  // must be installed.
  int licences = 0;
  for (const auto& entry :
       fs::directory_iterator(share / "doc" / "zozdashmite"))
    licences += entry.path().filename().string().rfind("LICENSE-", 0) == 0;
  EXPECT_EQ(licences, 3);

  // What playing in the source tree leaves behind is not installed.
  for (const std::string& name : FilesUnder(share / "zozdashmite" / "Files")) {
    const std::string file = fs::path(name).filename().string();
    EXPECT_TRUE(file != "Setup.ini" && file != "Debug.txt" &&
                file != "scores.dat" &&
                file.find("Screenshot") == std::string::npos)
        << name;
  }
}

TEST(Package, TheDebHoldsTheInstalledFilesAndNamesItsLibraries) {
  Scratch scratch;
  const std::string log = (scratch / "cpack.log").string();
  // Builds the package from the build tree's CPack configuration, running inside scratch with
  // scratch as the output folder.
  ASSERT_EQ(
      Shell("cd '" + scratch.path().string() + "' && cpack -G DEB --config '" +
            std::string(ZOZ_BINARY_DIR) + "/CPackConfig.cmake' -B '" +
            scratch.path().string() + "' >'" + log + "' 2>&1"),
      0)
      << ReadAll(log);
  // If several .deb files appear, the last one the directory listing yields is kept.
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << ReadAll(log);
  EXPECT_EQ(deb.filename().string().rfind("zozdashmite_1.0.0_", 0), 0u) << deb;

  const std::string listing = (scratch / "listing.txt").string();
  // Each path in the listing ends its line, so searching for path plus newline matches the whole
  // path, not a longer one beginning with it.
  ASSERT_EQ(Shell("dpkg-deb -c '" + deb.string() + "' >'" + listing + "'"), 0);
  const std::string files = ReadAll(listing);
  const std::string id = kAppId;
  for (const std::string& path : std::vector<std::string>{
           "./usr/bin/zozdashmite",
           "./usr/share/zozdashmite/Files/Common/icon.png",
           "./usr/share/zozdashmite/Files/240/ZozDashmite.png",
           "./usr/share/applications/" + id + ".desktop",
           "./usr/share/metainfo/" + id + ".metainfo.xml",
           "./usr/share/icons/hicolor/48x48/apps/" + id + ".png",
           "./usr/share/icons/hicolor/64x64/apps/" + id + ".png",
           "./usr/share/icons/hicolor/128x128/apps/" + id + ".png",
           "./usr/share/icons/hicolor/256x256/apps/" + id + ".png",
           "./usr/share/man/man6/zozdashmite.6",
           "./usr/share/doc/zozdashmite/LICENSE-DejaVuSans.txt",
       }) {
    EXPECT_NE(files.find(path + "\n"), std::string::npos) << path;
  }
  // A match anywhere in the listing fails, whatever folder the file would sit in.
  EXPECT_EQ(files.find("Setup.ini"), std::string::npos);
  EXPECT_EQ(files.find("scores.dat"), std::string::npos);
  EXPECT_EQ(files.find("Debug.txt"), std::string::npos);

  const std::string depends = (scratch / "depends.txt").string();
  ASSERT_EQ(
      Shell("dpkg-deb -f '" + deb.string() + "' Depends >'" + depends + "'"),
      0);
  // Substring search in the Depends field, so package names that carry a suffix after the library
  // name still match.
  for (const char* library : {"libsdl2", "libopenal", "libfreetype", "libpng"})
    EXPECT_NE(ReadAll(depends).find(library), std::string::npos)
        << library << " in " << ReadAll(depends);
}

// A portable copy reached through a symlink from another folder finds its
// data beside the real executable; a copy with no data anywhere stops
// before any window with the folders it tried.
TEST(StartDir, FoundFromTheExecutableOrNamedWhenMissing) {
  Scratch scratch;
  // Used only for the fresh data tree it prepares, copied next to the executable below.
  RunRoot assets;  // a fresh data tree to copy
  fs::create_directories(scratch / "game");
  fs::copy(assets.Files(), scratch / "game" / "Files",
           fs::copy_options::recursive);
  fs::copy_file(Program(), scratch / "game" / "zozdashmite");
  fs::create_directories(scratch / "links");
  // The link sits in a folder with no data, so the tree is found only if the program resolves the
  // link to the real executable's folder.
  fs::create_symlink(scratch / "game" / "zozdashmite",
                     scratch / "links" / "zozdashmite");
  fs::create_directories(scratch / "elsewhere");
  std::ofstream(scratch / "quit.txt") << "t7000 tap Escape\n";

  Launch launch;
  launch.program = (scratch / "links" / "zozdashmite").string();
  launch.arguments = {"--headless", "--script", (scratch / "quit.txt").string(),
                      "--now",      kNow,       "--max-ms",
                      "30000"};
  // A third folder with no Files of its own, which must stay empty after the run.
  launch.folder = scratch / "elsewhere";
  launch.errors = scratch / "stderr.txt";
  const Ended found = WaitFor(Start(launch), 120);
  ASSERT_TRUE(found.exited);
  EXPECT_EQ(found.exitCode, 0) << ReadAll(scratch / "stderr.txt");
  // Setup and log land in the data tree found beside the real executable.
  EXPECT_TRUE(fs::exists(scratch / "game" / "Files" / "Setup.ini"));
  EXPECT_TRUE(fs::exists(scratch / "game" / "Files" / "Debug.txt"));
  EXPECT_TRUE(fs::is_empty(scratch / "elsewhere"));

  // No data: a plain start (not headless, and with no display to open a
  // window on) stops at once, naming where it looked.
  fs::create_directories(scratch / "bare" / "bin");
  fs::copy_file(Program(), scratch / "bare" / "bin" / "zozdashmite");
  launch.program = (scratch / "bare" / "bin" / "zozdashmite").string();
  // No arguments: neither headless nor scripted, so the run must end without any script telling it
  // to.
  launch.arguments = {};
  // Empty display variables leave no display to open; the run is expected to stop on the missing
  // data before it gets that far.
  launch.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  const Ended missing = WaitFor(Start(launch), 60);
  ASSERT_TRUE(missing.exited);
  EXPECT_EQ(missing.exitCode, 1);
  const std::string errors = ReadAll(scratch / "stderr.txt");
  // The folders tried: Files under the start folder, beside the executable, one level up, and
  // share/zozdashmite/Files one level up; each must be printed on its own line.
  for (const fs::path& looked :
       {scratch / "elsewhere" / "Files", scratch / "bare" / "bin" / "Files",
        scratch / "bare" / "Files",
        scratch / "bare" / "share" / "zozdashmite" / "Files"}) {
    EXPECT_NE(errors.find(looked.string() + "\n"), std::string::npos)
        << looked << " in:\n"
        << errors;
  }
  // No mention of a window in the errors: the start stopped before any display set-up was
  // attempted.
  EXPECT_EQ(errors.find("window"), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_empty(scratch / "elsewhere"));
}

}  // namespace
}  // namespace e2e
