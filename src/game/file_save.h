// Saving a small file the way careful editors do, so that a save never
// destroys what it cannot replace and never changes what it should not.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zandrik {

// How a save reached the file.
enum class SaveMethod {
    Created,   // there was no file: a new one was made under the name
    Replaced,  // a new file took the old one's name in one step (rename)
    InPlace,   // the old file itself was rewritten: write, sync, cut to length
};

// Writes `contents` to `path`, following the rules of GLib's g_file_replace
// and Qt's QSaveFile:
// - A symbolic link is followed; the link stays and its target gets the text.
// - Anything there that is not a regular file (a directory, named pipe,
//   device or socket) is refused, and so is a file we may not write (for the
//   superuser, who may write anything, a file with no write permission at
//   all). The file stays untouched.
// - Normally the text goes into a new file in the same directory, made with a
//   short hidden name (or no name at all where the system allows it), synced,
//   given the old file's owner, group and mode, and renamed over the old one:
//   a failure at any step leaves the old file whole and nothing visible
//   behind.
// - Where that would change what the old file is (it has other hard links,
//   an access list, or an owner or group we cannot give a new file) or where
//   the directory cannot take a new file, the old file itself is rewritten
//   in place, so that it keeps its identity, links and attributes.
// Returns false with a one-line Japanese message in `error` that says what
// became of the old file. `beforeCommit`, when set, runs after the text is
// written and synced and before it takes the name (for tests that stop a save
// there).
bool SaveFileContents(const std::string& path, std::string_view contents, std::string& error,
                      SaveMethod* method = nullptr, const std::function<void()>& beforeCommit = {});

}  // namespace zandrik
