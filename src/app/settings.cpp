/*
 * Carries the player's choices between a QSettings store and the live windows, under the same key
 * names in both directions. Restoring checks each value by itself, so one bad entry costs only
 * that entry; the view, switches and pace are set before the board is drawn, and the windows'
 * places come last. Saving reads the widgets' current state back into the store. SaveSettingsTo
 * then hands the store to SettingsFile, which does the writing to the user's file.
 */
#include "app/settings.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <cmath>
#include <cstdio>

#include "app/learning_commands.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/settings_file.h"
#include "app/computer_pace.h"
#include "app/state_window.h"
#include "app/window_geometry.h"

namespace zandrik {

namespace {

// The view keys move the angles in whole steps between fixed ends; a value
// off that grid would never be reached by the keys.
bool OnGrid(double value, double low, double high, double step) {
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // turned away too.
    if (!(value >= low && value <= high)) return false;
    const double steps = (value - low) / step;
    // With low 10 and step 2, a tilt of 16 gives 3 steps and passes; 17 gives 3.5, which is 0.5
    // off a whole number, and fails. The small tolerance absorbs floating-point error in the
    // division.
    return std::abs(steps - std::round(steps)) < 1e-9;
}

// A missing key or text that is no number leaves `ok` false, so the box keeps its current item.
void RestoreLevel(QSettings& store, const char* key, QComboBox* box) {
    bool ok = false;
    const int level = store.value(key).toInt(&ok);
    if (ok && level >= 0 && level < box->count()) box->setCurrentIndex(level);
}

// Order matters: the stored geometry is applied first, then fitted to the screens, and only then
// may the window be shown, so it does not appear in an unfitted place. A missing or rejected
// geometry skips the fitting and adds no note.
void RestoreWindow(QSettings& store, const QString& key, QWidget* window,
                   std::vector<std::string>& notes) {
    const QByteArray geometry = store.value(key + "/geometry").toByteArray();
    if (!geometry.isEmpty() && window->restoreGeometry(geometry)) {
        std::string note = FitWindowToScreens(*window);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    // A missing or malformed flag counts as not shown; nothing here hides a window that is already
    // visible.
    if (StoredFlag(store, key + "/shown").value_or(false)) window->show();
}

// With `withShown` false no "/shown" key is written, and this call leaves one already in the store
// alone.
void SaveWindow(QSettings& store, const QString& key, const QWidget* window, bool withShown) {
    store.setValue(key + "/geometry", window->saveGeometry());
    if (withShown) store.setValue(key + "/shown", window->isVisible());
}

// The solved puzzles, each named by its line in the set; a line of no
// puzzle of the built-in set (a damaged file, another version's set) is
// dropped.
SolvedPuzzles StoredSolvedPuzzles(QSettings& store) {
    // An INI store gives a list of one entry back as a plain string; that converts to QStringList
    // as well, so a single solved puzzle is kept. A missing key does not convert and yields an
    // empty set.
    const QVariant value = store.value("puzzles/solved");
    if (!value.canConvert<QStringList>()) return {};
    SolvedPuzzles known;
    for (const auto& puzzle : puzzles::EmbeddedPuzzles()) known.insert(PuzzleKey(puzzle));
    SolvedPuzzles solved;
    for (const QString& line : value.toStringList())
        if (known.contains(line)) solved.insert(line);
    return solved;
}

}  // namespace

std::unique_ptr<SettingsFile> OpenUserSettings() {
    // The SettingsFile constructor reads the file at once, so problem() can be asked as soon as
    // this returns.
    return std::make_unique<SettingsFile>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/zandrik/zandrik.conf"));
}

std::vector<std::string> RestoreSettings(QSettings& store, MainWindow& window) {
    RestoreLevel(store, "levels/first", window.firstLevelBox);
    RestoreLevel(store, "levels/second", window.secondLevelBox);

    bool tiltOk = false;
    bool turnOk = false;
    const double tilt = store.value("view/tilt").toDouble(&tiltOk);
    const double turn = store.value("view/turn").toDouble(&turnOk);
    BoardView& view = window.view();
    // Both angles go in with one call, and each falls back on its own: a stored tilt of 17 keeps
    // the view's present tilt while a stored turn of 45 is still taken.
    view.setAngles(tiltOk && OnGrid(tilt, 10, 30, 2) ? tilt : view.tilt(),
                   turnOk && OnGrid(turn, 0, 90, 5) ? turn : view.turn());
    if (const auto warn = StoredFlag(store, "view/warnThrees"))
        window.threeWarningAction->setChecked(*warn);
    if (const auto verdict = StoredFlag(store, "view/verdict")) {
        // setChecked does not emit triggered(), so toggleVerdict() is called here explicitly,
        // after the mark has its restored value.
        window.verdictAction->setChecked(*verdict);
        window.toggleVerdict();
    }
    bool paceOk = false;
    const int pace = store.value("view/pace").toInt(&paceOk);
    // The pace is an index into Choices. The size is cast to int to keep the comparison signed.
    if (paceOk && pace >= 0 && pace < static_cast<int>(ComputerPace::Choices.size())) window.setPace(pace);
    window.drawBoard();

    if (const auto folder = StoredFolder(store, "files/lastFolder"))
        window.setLastFolder(*folder);
    window.learning->setSolvedPuzzles(StoredSolvedPuzzles(store));

    std::vector<std::string> notes;
    RestoreWindow(store, "mainWindow", &window, notes);
    RestoreWindow(store, "messageWindow", &window.messages(), notes);
    RestoreWindow(store, "stateWindow", &window.state(), notes);
    return notes;
}

void SaveSettings(QSettings& store, MainWindow& window) {
    store.setValue("levels/first", window.firstLevelBox->currentIndex());
    store.setValue("levels/second", window.secondLevelBox->currentIndex());
    store.setValue("view/tilt", window.view().tilt());
    store.setValue("view/turn", window.view().turn());
    store.setValue("view/warnThrees", window.threeWarningAction->isChecked());
    store.setValue("view/verdict", window.verdictAction->isChecked());
    store.setValue("view/pace", window.computerPace->choice());
    store.setValue("files/lastFolder", window.lastFolder());
    QStringList solved(window.learning->solvedPuzzles().begin(),
                       window.learning->solvedPuzzles().end());
    // Sorted so that the written order depends only on the puzzles, not on how the set iterates.
    solved.sort();
    store.setValue("puzzles/solved", solved);
    // The main window is shown at every start; only the other two remember
    // whether they were open.
    SaveWindow(store, "mainWindow", &window, false);
    SaveWindow(store, "messageWindow", &window.messages(), true);
    SaveWindow(store, "stateWindow", &window.state(), true);
    store.sync();
}

void SaveSettingsTo(SettingsFile& file, MainWindow& window) {
    SaveSettings(file.store(), window);
    std::string error;
    // The failure goes no further than this message, as the function returns nothing. A file
    // refused at the start makes save() return true, so it prints nothing here.
    if (!file.save(error)) std::fprintf(stderr, "zandrik: %s\n", error.c_str());
}

}  // namespace zandrik
