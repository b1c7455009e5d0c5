"""A tiny pixel canvas for drawing the game's text sprite sheets (docs/sprite-format.md).

Frames are drawn with a few primitives in palette characters, outlined, and written out as a
sheet: header, palette, then one character grid per frame.
"""


class Canvas:
    def __init__(self, width, height, origin=(0, 0)):
        """`origin`: where drawing coordinate (0, 0) lands on the canvas."""
        self.w, self.h = width, height
        self.ox, self.oy = origin
        self.px = [['.'] * width for _ in range(height)]

    def set(self, x, y, c):
        x, y = int(round(x)) + self.ox, int(round(y)) + self.oy
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        """Canvas coordinates (no origin)."""
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return '.'

    def rect(self, x0, y0, x1, y1, c):
        """Filled rectangle, both corners included."""
        for y in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            for x in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
                self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x - cx) / max(rx, 0.01)
                dy = (y - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    self.set(x, y, c)

    def ring(self, cx, cy, rx, ry, thickness, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x - cx) / max(rx, 0.01)
                dy = (y - cy) / max(ry, 0.01)
                d = dx * dx + dy * dy
                inner = ((rx - thickness) / rx) ** 2 if rx > thickness else 0
                if inner <= d <= 1.0:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            if width <= 1:
                self.set(x, y, c)
            else:
                r = (width - 1) / 2
                for oy in range(-int(r), int(r + 0.5) + 1):
                    for ox in range(-int(r), int(r + 0.5) + 1):
                        self.set(x + ox, y + oy, c)

    def poly(self, points, c):
        """Filled polygon (even-odd), points as (x, y)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(round(xs[i])), int(round(xs[i + 1]))):
                    self.set(x, y, c)

    def outline(self, c='k', keep=()):
        """Puts `c` on every empty pixel next to a drawn one (not next to `keep` colours)."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != '.':
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
                    if n != '.' and n != c and n not in keep:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px[y][x] = c

    def shift(self, dx, dy):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != '.':
                    out.set(x + dx, y + dy, self.px[y][x])
        return out

    def rows(self):
        return [''.join(r) for r in self.px]


def write_sheet(path, comment, palette, frames, pixels_per_unit=16, pivot=(0.5, 0.5)):
    """frames: list of (name, Canvas)."""
    used = set()
    for _, canvas in frames:
        for row in canvas.rows():
            used.update(row)
    used.discard('.')
    missing = used - set(palette)
    if missing:
        raise SystemExit(f"{path}: colours without a palette entry: {sorted(missing)}")
    with open(path, 'w', encoding='utf-8') as f:
        for line in comment.strip().splitlines():
            f.write(f"# {line}\n")
        f.write("# Drawn by scripts/art/bosses_sprites.py; edit the script and run it again.\n")
        f.write(f"pixels-per-unit {pixels_per_unit}\n")
        f.write(f"pivot {pivot[0]} {pivot[1]}\n")
        for ch, colour in palette.items():
            if ch in used:
                f.write(f"color {ch} {colour}\n")
        for name, canvas in frames:
            f.write(f"frame {name}\n")
            for row in canvas.rows():
                f.write(row + "\n")
