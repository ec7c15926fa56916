// A fixture that puts the live game back to its start before each test, and
// helpers that drive the main window with real mouse and key events.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "app/about_dialog.h"
#include "app/analysis.h"
#include "app/computer_player.h"
#include "app/game_session.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/state_window.h"
#include "platform/canvas.h"
#include "platform/client_area.h"
#include "platform/dialogs.h"

namespace zandrik::test {

// A text of the program's own, written as it is in the source.
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The program's main window, made by the tests' main as the program's own
// main makes it (null once it has closed), and the parts of it the tests
// look at.
extern QPointer<MainWindow> TheMainWindow;
inline GameSession& Session() {
    return TheMainWindow->session();
}
inline const Board& Position() {
    return Session().position();
}
inline const std::vector<CellIndex>& Record() {
    return Session().record();
}
inline int RecordLength() {
    return Session().recordLength();
}
inline BoardView& View() {
    return TheMainWindow->view();
}
inline MessageWindow* Messages() {
    return &TheMainWindow->messages();
}
inline StateWindow* StateWin() {
    return &TheMainWindow->state();
}
inline AboutDialog* AboutBox() {
    return &TheMainWindow->about();
}
inline GameAnalysis* Analysis() {
    return &TheMainWindow->analysis();
}

// What the windows looked like right after they were created, before any test.
struct StartupState {
    QString messageText;
    bool msgFormVisible, form2Visible, aboutVisible;
    QString emptyCaption;
    int level1, level2;
    Board board;
    double tilt, turn;
};
extern StartupState Startup;
// The run's own XDG_CONFIG_HOME, a temporary folder.
extern QString ConfigHome;

// Serves the window until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Presses ストップ as soon as the message window shows `marker`, outside the
// hand-over of that report, as a user's menu click would be; keeps what the
// window held then and whether Stop returned with the thread suspended.
class StopOnReport {
  public:
    explicit StopOnReport(const QString& marker) {
        connection_ =
            QObject::connect(Messages()->textBox, &QPlainTextEdit::textChanged, [this, marker] {
                if (asked || !Messages()->textBox->toPlainText().contains(marker)) return;
                asked = true;
                QTimer::singleShot(0, [this] {
                    messageTextAtStop = Messages()->textBox->toPlainText();
                    TheMainWindow->stopComputer();
                    suspendedWhenStopReturned = TheMainWindow->computerPlayerIdle();
                });
            });
    }
    ~StopOnReport() { QObject::disconnect(connection_); }
    StopOnReport(const StopOnReport&) = delete;
    StopOnReport& operator=(const StopOnReport&) = delete;

    bool asked = false;
    bool suspendedWhenStopReturned = false;
    QString messageTextAtStop;

  private:
    QMetaObject::Connection connection_;
};

struct ShownMessage {
    std::string text;
    platform::DialogType type;
};

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetMessageSink([this](const std::string& text, platform::DialogType type) {
            messages.push_back({text, type});
        });
        // A computer move that an earlier test set going must not land on
        // this test's board.
        TheMainWindow->stopComputerPlayer();
        TheMainWindow->firstLevelBox->setCurrentIndex(0);
        TheMainWindow->secondLevelBox->setCurrentIndex(0);
        TheMainWindow->threeWarningAction->setChecked(false);
        SetAngles(InitialTiltAngle, InitialTurnAngle);
        TheMainWindow->cursor().hide();
        TheMainWindow->cursor().place(BoardCursor::StartCell);
        TheMainWindow->setClientSize(400, 400);
        TheMainWindow->resetGame();
    }

    void TearDown() override { platform::SetMessageSink({}); }

    static void SetAngles(double tilt, double turn) {
        View().setAngles(tilt, turn);
        TheMainWindow->drawBoard();
    }

    static void Play(std::initializer_list<int> cells) {
        for (int cell : cells) TheMainWindow->playAt(static_cast<CellIndex>(cell));
    }

    // A real click on the client area at a point given in client pixels.
    static void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(TheMainWindow->clientArea, button, Qt::NoModifier, QPoint(x, y));
    }

    static void ClickCentre(CellIndex cell) {
        const PixelPoint m = View().cellCentre(cell);
        Click(m.x, m.y);
    }

    static void PressKey(char key, QWidget* target = nullptr) {
        QTest::keyClick(target != nullptr ? target : TheMainWindow, key);
    }

    static int Stones() {
        int count = 0;
        for (std::uint8_t owner : Position().Cells) count += owner != 0;
        return count;
    }

    static platform::Color Pixel(int x, int y) { return View().bitmap().Pixel(x, y); }

    // Whether the colour occurs within `radius` pixels (a square) of a point:
    // strokes may fall a pixel to either side of their mathematical line.
    static bool ColorNear(int x, int y, platform::Color color, int radius = 1) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (Pixel(x + dx, y + dy) == color) return true;
            }
        }
        return false;
    }

    static int CountColor(platform::Color color) {
        const QImage& image = View().bitmap().Image();
        const QRgb wanted = qRgb(color.r, color.g, color.b);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
        }
        return count;
    }

    // The point a fraction `t` of the way between the centres of two cells.
    static PixelPoint Between(CellIndex from, CellIndex to, double t) {
        const PixelPoint a = View().cellCentre(from);
        const PixelPoint b = View().cellCentre(to);
        return {a.x + static_cast<int>(t * (b.x - a.x)), a.y + static_cast<int>(t * (b.y - a.y))};
    }

    // Whether the stroke of a line is drawn in `color`, tested halfway between
    // each pair of neighbouring cells, where no stone covers it.
    static bool LineDrawnIn(LineIndex line, platform::Color color) {
        for (int k = 0; k < 3; ++k) {
            const PixelPoint p = Between(LineCells[line][k], LineCells[line][k + 1], 0.5);
            if (!ColorNear(p.x, p.y, color)) return false;
        }
        return true;
    }

    std::vector<ShownMessage> messages;
};

}  // namespace zandrik::test
