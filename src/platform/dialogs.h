// The message dialog: a text, a type (error or information) and a single
// Yes button, shown modally.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace zandrik::platform {

enum class DialogType { Error, Information };

// Shows the dialog and returns once the user has pressed Yes. On the
// offscreen platform, where nobody can see the box, the text also goes to
// standard error after the program's name.
void MessageDlg(const std::string& text, DialogType type, QWidget* parent = nullptr);

// While a sink is installed, MessageDlg hands its text to the sink instead of
// opening a window: for runs with nobody to press the button. An empty
// function restores the dialog.
using MessageSink = std::function<void(const std::string& text, DialogType type)>;
void SetMessageSink(MessageSink sink);

// The caption of the Yes button.
inline constexpr const char* YesCaption = "はい";

}  // namespace zandrik::platform
