// Saving a small file the way careful editors do, so that a save never
// destroys what it cannot replace and never changes what it should not, and a
// save killed at any point leaves the old text or the new one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zandrik {

// How a save reached the file.
enum class SaveMethod {
    Created,   // there was no file: a new one was made under the name
    Replaced,  // a new file took the old one's name in one step (rename)
    InPlace,   // the old file itself was rewritten: write, cut to length, sync
};

// The steps of a save, in their order; each path takes some of them.
enum class SaveStep {
    WriteTemporary,  // the new file exists, empty and nameless or hidden
    SyncTemporary,   // the text is in it
    NameTemporary,   // synced; an unnamed file gets a name (the target's, when new)
    Rename,          // the hidden name is about to replace the old file
    SyncDirectory,   // the new file has the name
    WriteInPlace,    // the old file is open to be rewritten
    CutInPlace,      // the new text is written over the old
    SyncInPlace,     // the file has the new text's length
};

struct SaveOptions {
    // A byte that the file's reader takes for nothing at the end of the text
    // (a blank for a record), or '\0' when there is none. Rewriting in place,
    // a shorter text is padded with it to the old length and written in one
    // call before the file is cut: a save killed before the cut leaves the new
    // text with padding after it rather than the new text's start followed by
    // the old one's end. (A write of one page is done whole or not at all when
    // the process is killed.)
    char padding = '\0';
    // Where to say how the save reached the file; may be null.
    SaveMethod* method = nullptr;
    // Runs just before each step (for tests that stop a save there).
    std::function<void(SaveStep)> atStep;
    // Whether the new text may go into a file with no name until it is
    // complete, where the system allows it (tests turn it off to take the
    // path of file systems that do not).
    bool unnamedTemporary = true;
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
//   a failure at any step leaves the old file whole. A hidden file that a save
//   killed part-way left in the directory is removed by the next save there.
// - Where that would change what the old file is (it has other hard links,
//   an access list, or an owner or group we cannot give a new file) or where
//   the directory cannot take a new file, the old file itself is rewritten
//   in place, so that it keeps its identity, links and attributes.
// Returns false with a one-line Japanese message in `error` that says what
// became of the old file.
bool SaveFileContents(const std::string& path, std::string_view contents, std::string& error,
                      const SaveOptions& options = {});

// Whether SaveFileContents could write `path`, checked without writing: the
// same refusals (a directory, pipe, device or socket, a read-only file), and
// for a new file a folder that exists and takes it. For a command that would
// otherwise learn of a bad name only after hours of work. Returns false with
// the message the save would give.
bool CheckSaveTarget(const std::string& path, std::string& error);

}  // namespace zandrik
