"""A screen reader's view of the game: run by atspi_test.sh with the game's
process id. Finds the board's 64 cells by their accessible names, plays a
game by keyboard alone (moving the cursor by the arrows and PageUp/PageDown,
reading the focused cell as a screen reader does, playing with Enter) and
reads the result from the window."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

CELL = re.compile(r"^\((\d),(\d),(\d)\) (空き|先手|後手)$")


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def find_application(pid, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    fail("the game never appeared on the accessibility bus")


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from descendants(child, depth + 1)


def cells(app):
    found = {}
    for node in descendants(app):
        match = CELL.match(node.name or "")
        if match:
            x, y, z = (int(match.group(k)) for k in (1, 2, 3))
            found[(x, y, z)] = node
    return found


def holder(node):
    return CELL.match(node.name).group(4)


def focused(board_cells):
    for coords, node in board_cells.items():
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return coords
    return None


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


# What the game announces, as a screen reader hears it: the names of the
# cells whose name changed, the cells that took the focus.
heard = {"name": [], "focus": []}


def hear(event):
    try:
        name = event.source.name or ""
    except Exception:
        return
    if event.type.startswith("object:property-change:accessible-name"):
        heard["name"].append(name)
    elif event.type.startswith("object:state-changed:focused") and event.detail1:
        heard["focus"].append(name)


def listen():
    pyatspi.Registry.registerEventListener(hear, "object:property-change:accessible-name",
                                           "object:state-changed:focused")


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        pump()
        if condition():
            return True
        time.sleep(0.1)
    return False


def step(board_cells, name, here):
    """Presses a key that moves the cursor and waits until the focused cell
    is another one; returns it."""
    key(name)
    wait_for(lambda: focused(board_cells) not in (None, here))
    return focused(board_cells)


KEYS = ["Next", "Left", "Right", "Up", "Down", "Prior"]


def learn_keys(board_cells, visited):
    """Which way each key moves the cursor on this view, learnt from the
    focused cell's name as a player listening to it would: from the start
    cell (1,1,0) every key can move."""
    deltas = {}
    here = focused(board_cells)
    for name in KEYS:
        there = step(board_cells, name, here)
        delta = tuple(q - p for p, q in zip(here, there))
        if sum(map(abs, delta)) != 1:
            fail(f"{name} moved the cursor from {here} to {there}")
        deltas[delta] = name
        visited.append(there)
        here = there
    if len(deltas) != 6:
        fail(f"the keys move the cursor only along {sorted(deltas)}")
    return deltas


def move_to(board_cells, deltas, target):
    for _ in range(12):
        here = focused(board_cells)
        if here == target:
            return
        for axis in range(3):
            if here[axis] != target[axis]:
                move = [0, 0, 0]
                move[axis] = 1 if target[axis] > here[axis] else -1
                step(board_cells, deltas[tuple(move)], here)
                break
    fail(f"the cursor never reached {target}")


def main():
    pid = int(sys.argv[1])
    # Every read goes to the game itself, as the states change under the keys.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    app = find_application(pid)
    listen()
    wait_for(lambda: len(cells(app)) == 64, 20)
    board_cells = cells(app)
    if len(board_cells) != 64:
        fail(f"found {len(board_cells)} cells, not 64")
    if any(holder(node) != "空き" for node in board_cells.values()):
        fail("a cell of the new game is not empty")
    print("found the 64 cells")

    # The keyboard goes to the game's window (there is no window manager to
    # give it); the first key shows the cursor, and its cell is focused.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid),
                             "--name", "^Zandrik$"], check=True, capture_output=True,
                            text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    key("Right")
    if not wait_for(lambda: focused(board_cells) == (1, 1, 0)):
        fail(f"the cursor shows on {focused(board_cells)}, not on (1,1,0)")
    visited = [focused(board_cells)]
    deltas = learn_keys(board_cells, visited)
    spoken = ["({},{},{}) 空き".format(*cell) for cell in visited]
    if not wait_for(lambda: all(name in heard["focus"] for name in spoken)):
        fail(f"the cursor's cells {spoken} were not all announced as focused: {heard['focus']}")

    # The first player takes the row y = 0 of layer 0; the second answers
    # on layer 3.
    first = [(0, 0, 0), (1, 0, 0), (2, 0, 0), (3, 0, 0)]
    second = [(0, 3, 3), (1, 3, 3), (2, 2, 3)]
    for turn, target in enumerate([m for pair in zip(first, second + [None]) for m in pair if m]):
        move_to(board_cells, deltas, target)
        key("Return")
        expected = "先手" if turn % 2 == 0 else "後手"
        if not wait_for(lambda: holder(board_cells[target]) == expected):
            fail(f"{target} does not read {expected} after Enter")
        spoken = "({},{},{}) {}".format(*target, expected)
        if not wait_for(lambda: spoken in heard["name"]):
            fail(f"the change of {target} to {expected} was not announced")
    print("played the game by keyboard")

    def result_shown():
        return any("先手の勝" in (node.name or "") for node in descendants(find_application(pid)))

    if not wait_for(result_shown, 10):
        fail("the result 先手の勝 is not readable")
    print("read the result")


if __name__ == "__main__":
    main()
