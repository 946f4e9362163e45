"""Pictures of DOSBox's window, for interactive runs where nothing but the screen shows
that the guest has taken a key: the pop-up's menus write no files."""
import os
import subprocess
import time

import dosbox_harness as dosbox


class Window:
    """Pictures of DOSBox's window, to see when the pop-up has drawn what a key asked
    for. Comparisons take a where(row, column) that leaves out the blinking cursor's cell."""

    def __init__(self, run, scratch):
        self.run = run
        self.path = os.path.join(scratch, "window.png")

    def picture(self):
        self.run.screenshot(self.path)
        raw = subprocess.run(["convert", self.path, "-depth", "8", "rgb:-"], check=True, capture_output=True,
                             timeout=dosbox.TOOL_SECONDS).stdout
        size = subprocess.run(["identify", "-format", "%w %h", self.path], check=True, capture_output=True,
                              text=True, timeout=dosbox.TOOL_SECONDS).stdout.split()
        width, height = map(int, size)
        return Picture(raw, width, height)

    def wait(self, condition, what):
        """The first picture for which condition holds, polled until the run's deadline."""
        while True:
            picture = self.picture()
            if condition(picture):
                return picture
            if time.monotonic() >= self.run.deadline:
                raise dosbox.DosboxError(f"the window never showed {what}\n{self.run.describe()}")
            time.sleep(dosbox.POLL_SECONDS)

    def wait_until_same(self, before, where, what):
        """The first picture equal to before in every cell where() accepts; a run that
        never gets there reports where the last picture still differed."""
        last = [None]

        def same(now):
            last[0] = now
            return not now.differs(before, where)
        try:
            return self.wait(same, what)
        except dosbox.DosboxError as error:
            keep = os.environ.get("PANOCLIP_KEEP_PICTURES")
            if keep and last[0]:
                import shutil
                shutil.copyfile(self.path, os.path.join(keep, f"last-{os.getpid()}.png"))
            cells = last[0].differing_cells(before, where) if last[0] else []
            rows = sorted({r for r, _ in cells})
            columns = sorted({c for _, c in cells})
            region = f"rows {rows[0]}-{rows[-1]}, columns {columns[0]}-{columns[-1]}" if cells else "none"
            raise dosbox.DosboxError(f"{error}\n{len(cells)} cells still differed: {region}") from None

    def settled(self, where, what):
        """The first picture that equals the one taken before it: the guest has done drawing."""
        last = self.picture()
        while True:
            now = self.picture()
            if not now.differs(last, where):
                return now
            if time.monotonic() >= self.run.deadline:
                raise dosbox.DosboxError(f"the window never settled on {what}\n{self.run.describe()}")
            last = now

    def key_and_wait(self, before, *keys, where=lambda row, column: True):
        """Sends keys, waits until the window differs from before in a cell where()
        accepts (leave out the blinking cursor's cell), and returns it once the guest
        has done drawing."""
        self.run.key(*keys)
        self.wait(lambda now: now.differs(before, where), f"a change after {keys}")
        return self.settled(where, f"the window after {keys}")


class Picture:
    def __init__(self, raw, width, height):
        self.raw, self.width = raw, width
        self.cell_width, self.cell_height = width // dosbox.COLUMNS, height // dosbox.ROWS

    def cell(self, row, column):
        lines = []
        for y in range(row * self.cell_height, (row + 1) * self.cell_height):
            start = (y * self.width + column * self.cell_width) * 3
            lines.append(self.raw[start:start + self.cell_width * 3])
        return b"".join(lines)

    def differs(self, other, where):
        return any(self.cell(r, c) != other.cell(r, c)
                   for r in range(dosbox.ROWS) for c in range(dosbox.COLUMNS) if where(r, c))

    def differing_cells(self, other, where):
        return [(r, c) for r in range(dosbox.ROWS) for c in range(dosbox.COLUMNS)
                if where(r, c) and self.cell(r, c) != other.cell(r, c)]
