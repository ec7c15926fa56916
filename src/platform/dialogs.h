// The message dialog: a text, a type (error or information) and a single
// Yes button, shown modally.
#pragma once

#include <QtGlobal>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace zandrik::platform {

enum class DialogType { Error, Information };

// Shows the dialog and returns once the user has pressed Yes. On the
// offscreen platform, where nobody can see the box, the text also goes to
// standard error after the program's name.
void MessageDlg(const std::string& text, DialogType type, QWidget* parent = nullptr);
// The same box placed so that it covers nothing of the first of the
// rectangles in `keepClear` (screen coordinates) that it can stay clear of,
// the most important last: see PlaceClearOf. Where it can be clear of none it
// opens where the toolkit puts it.
void MessageDlg(const std::string& text, DialogType type, QWidget* parent,
                const std::vector<QRect>& keepClear);

// Where a window of `size`, frame included, may stand within `screen` without
// covering the first rectangle of `keepClear` it can be clear of: beside it on
// the right, the left, below or above, `gap` pixels away, as close to its top
// or left edge as the screen allows. Nothing when it fits beside none.
std::optional<QPoint> PlaceClearOf(QSize size, const std::vector<QRect>& keepClear,
                                   const QRect& screen, int gap = 8);

// While a sink is installed, MessageDlg hands its text to the sink instead of
// opening a window: for runs with nobody to press the button. An empty
// function restores the dialog.
using MessageSink = std::function<void(const std::string& text, DialogType type)>;
void SetMessageSink(MessageSink sink);

// The caption of the Yes button.
inline constexpr const char* YesCaption = QT_TRANSLATE_NOOP("MessageDialog", "はい");

}  // namespace zandrik::platform
