/*
 * Fills a dialog with the daily puzzle and one row per grade, and reports the selected row as an
 * index into the puzzle list. Each row carries its index as item data, so the vector is needed
 * only during construction, but the caller must look the index up in the same, unchanged order.
 */
#include "app/puzzle_chooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

using zandrik::puzzles::Puzzle;

QString PuzzleKey(const Puzzle& puzzle) {
    return QString::fromStdString(zandrik::puzzles::PuzzleLine(puzzle));
}

// The first match is remembered as the fallback. With the grade at indices 4, 5 and 6 and only 4
// solved the result is 5; with all three solved it is 4.
int NextPuzzle(const std::vector<Puzzle>& puzzles, int grade, const SolvedPuzzles& solved) {
    int first = -1;
    for (int i = 0; i < static_cast<int>(puzzles.size()); ++i) {
        if (puzzles[i].grade != grade) continue;
        if (!solved.contains(PuzzleKey(puzzles[i]))) return i;
        if (first < 0) first = i;
    }
    return first;
}

int PuzzleOfDay(const std::vector<Puzzle>& puzzles, QDate day) {
    // Leaves before PuzzleOfTheDay is asked to pick from a set of size zero.
    if (puzzles.empty()) return -1;
    const long long days = QDate(1970, 1, 1).daysTo(day);
    return static_cast<int>(zandrik::puzzles::PuzzleOfTheDay(puzzles.size(), days));
}

PuzzleChooser::PuzzleChooser(const std::vector<Puzzle>& puzzles, const SolvedPuzzles& solved,
                             QDate today, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(tr("問題を選ぶ"));
    const auto add = [this](const QString& text, int puzzle) {
        // A grade without puzzles gives -1 from NextPuzzle and so gets no row.
        if (puzzle < 0) return;
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, puzzle);
    };
    const int daily = PuzzleOfDay(puzzles, today);
    if (daily >= 0)
        add(tr("今日の問題（%1手で勝ち）%2")
                .arg(puzzles[daily].grade)
                .arg(solved.contains(PuzzleKey(puzzles[daily])) ? tr("・解いた") : QString()),
            daily);
    for (int grade = 1; grade <= zandrik::puzzles::kMaxGrade; ++grade) {
        const int total = static_cast<int>(std::count_if(
            puzzles.begin(), puzzles.end(), [grade](const Puzzle& p) { return p.grade == grade; }));
        const int done = static_cast<int>(
            std::count_if(puzzles.begin(), puzzles.end(), [&](const Puzzle& p) {
                return p.grade == grade && solved.contains(PuzzleKey(p));
            }));
        add(tr("%1手で勝ち（%2問中%3問を解いた）").arg(grade).arg(total).arg(done),
            NextPuzzle(puzzles, grade, solved));
    }
    // Preselects the daily puzzle, which was added first, so OK works without a click.
    list_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("勝つ側を持って、決められた手数で四を作ってください。"), this));
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// Reads the current row whether the dialog was accepted or cancelled; only the dialog's result
// tells those apart.
int PuzzleChooser::chosenPuzzle() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}
