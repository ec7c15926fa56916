// 問題 → 選ぶ: the day's puzzle or the next unsolved puzzle of a grade, with
// how many of each grade the player has solved.
#pragma once

#include <QDate>
#include <QDialog>
#include <QSet>
#include <QString>
#include <vector>

#include "engine/puzzles.h"

class QListWidget;

// The puzzles solved so far, each kept as its line in the set (the moves
// and the solution name a puzzle whatever its place in the set).
using SolvedPuzzles = QSet<QString>;

QString PuzzleKey(const zandrik::puzzles::Puzzle& puzzle);

// The first puzzle of `grade` not yet solved, in the set's order; when all
// are solved, the first of the grade. -1 when the grade has none.
int NextPuzzle(const std::vector<zandrik::puzzles::Puzzle>& puzzles, int grade,
               const SolvedPuzzles& solved);

// The day's puzzle: the same all day, another the next day.
int PuzzleOfDay(const std::vector<zandrik::puzzles::Puzzle>& puzzles, QDate day);

class PuzzleChooser : public QDialog {
    Q_OBJECT

  public:
    PuzzleChooser(const std::vector<zandrik::puzzles::Puzzle>& puzzles, const SolvedPuzzles& solved,
                  QDate today, QWidget* parent = nullptr);

    // The puzzle chosen (an index into the set), -1 before a choice.
    int chosenPuzzle() const;
    QListWidget* choices() const { return list_; }

  private:
    QListWidget* list_;
};
