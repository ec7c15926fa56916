// The toolkit's own side of the program: its dialogs and buttons in Japanese,
// and its diagnostics kept off standard error when nobody is watching.
#pragma once

#include <memory>

class QTemporaryDir;

namespace zandrik::platform {

// Loads Qt's Japanese translations (qtbase_ja.qm) so that the toolkit's own
// dialogs ("Look in", the overwrite question, Cancel) speak Japanese whatever
// the desktop's language. Call after the application object exists. Returns
// false when the translations are not installed; the program then runs on
// with the toolkit's English.
bool InstallJapaneseTranslations();

// Batch self-play runs without a display and writes only its own messages:
// the toolkit's warnings and notes ("XDG_RUNTIME_DIR not set", what the
// offscreen platform cannot do) are dropped. Only a fatal error still
// reaches standard error. The program's own messages never pass through Qt's
// message handler.
void SilenceToolkitMessages();

// A private runtime directory (mode 0700) for a run whose environment names
// none, so that the toolkit has one and need not complain. Sets
// XDG_RUNTIME_DIR for this process; the directory is removed when the
// returned object goes. Returns null when XDG_RUNTIME_DIR is already set.
// Call before the application object exists.
std::unique_ptr<QTemporaryDir> ProvideRuntimeDir();

}  // namespace zandrik::platform
