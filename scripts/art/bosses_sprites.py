"""Draws the bosses' sprite sheets into content/sprites/bosses/.

Run from the repository root: python3 scripts/art/bosses_sprites.py
Every figure is drawn facing right; the game mirrors it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixel import Canvas, write_sheet  # noqa: E402

OUT = os.path.join('content', 'sprites', 'bosses')

# --- The castle knight (mini-boss), 32x32 -------------------------------------------------

KNIGHT_PALETTE = {
    'k': '#1a1c2c',  # outline
    'a': '#333c57',  # armour, shade
    'A': '#566c86',  # armour
    'l': '#94b0c2',  # armour, light
    'w': '#f4f4f4',  # shine
    'r': '#b13e53',  # cape and plume
    'R': '#5d275d',  # cape, shade
    'e': '#ffcd75',  # eyes
    'E': '#ff004d',  # eyes, about to strike
    's': '#c7d2e0',  # blade
    'S': '#ffffff',  # blade edge
    'g': '#f7c948',  # gold
    'b': '#6b3f1f',  # leather
    'o': '#ff7b3a',  # the warning glow
    'y': '#ffd23f',  # the warning glow, bright
}


class Pose:
    def __init__(self, **kw):
        self.hip = (15, 22)       # the hip's centre
        self.lean = 0             # the shoulders' shift forward
        self.back_foot = (-4, 9)  # from the hip
        self.front_foot = (3, 9)
        self.sword = 'rest'
        self.eyes = 'e'
        self.glow = False
        self.cape_sway = 0
        self.__dict__.update(kw)


def knight_leg(c, hip, foot):
    hx, hy = hip
    fx, fy = foot
    c.line(hx, hy, fx, fy - 1, 'a', 3)
    c.line(hx + 1, hy, fx + 1, fy - 2, 'A', 1)
    c.rect(fx - 1, fy - 1, fx + 2, fy, 'a')      # boot
    c.set(fx + 2, fy - 1, 'A')


def knight_sword(c, hilt, tip, guard_dir):
    """A greatsword from its hilt (where the hands hold it) to its tip."""
    hx, hy = hilt
    tx, ty = tip
    c.line(hx, hy, tx, ty, 's', 2)
    c.line(hx, hy, tx, ty, 'S', 1)
    gx, gy = guard_dir
    c.line(hx - gx * 2, hy - gy * 2, hx + gx * 2, hy + gy * 2, 'g', 1)
    # grip and pommel behind the guard, away from the blade
    dx, dy = hx - tx, hy - ty
    n = max(abs(dx), abs(dy), 1)
    ux, uy = dx / n, dy / n
    c.line(hx + ux, hy + uy, hx + ux * 2.5, hy + uy * 2.5, 'b', 1)
    c.set(hx + ux * 3.5, hy + uy * 3.5, 'g')


def knight(p):
    c = Canvas(32, 32)
    hx, hy = p.hip
    sx = hx + p.lean  # the shoulders' centre
    sy = hy - 9
    top = sy - 7
    if p.sword == 'raised':  # held back over the shoulder, behind the head
        knight_sword(c, (sx - 1, top - 1), (sx - 13, top + 6), (1, 1))
        c.line(sx - 4, sy + 2, sx - 2, top, 'a', 3)
    # cape, behind the body
    c.poly([(sx - 5, sy), (sx - 1, sy), (hx - 3, hy + 6), (hx - 9 - p.cape_sway, hy + 5)], 'r')
    c.line(sx - 4, sy + 2, hx - 7 - p.cape_sway, hy + 4, 'R', 1)
    # legs
    knight_leg(c, (hx - 2, hy + 1), (hx + p.back_foot[0], hy + p.back_foot[1]))
    knight_leg(c, (hx + 2, hy + 1), (hx + p.front_foot[0], hy + p.front_foot[1]))
    # torso: broad shoulders narrowing to the belt
    c.poly([(sx - 5, sy), (sx + 6, sy), (hx + 5, hy), (hx - 4, hy)], 'A')
    c.rect(sx + 1, sy + 1, sx + 3, sy + 4, 'l')
    c.set(sx + 2, sy + 1, 'w')
    c.line(sx - 4, sy + 1, hx - 3, hy - 1, 'a', 1)
    c.rect(hx - 4, hy - 1, hx + 4, hy, 'b')
    c.set(hx + 2, hy - 1, 'g')
    # helmet and plume
    c.rect(sx - 3, top + 1, sx + 4, sy - 1, 'A')
    c.rect(sx - 2, top, sx + 3, top, 'A')
    c.rect(sx - 2, top + 1, sx - 1, top + 2, 'l')
    c.rect(sx + 1, top + 3, sx + 5, top + 3, 'k')
    c.set(sx + 2, top + 3, p.eyes)
    c.set(sx + 4, top + 3, p.eyes)
    c.rect(sx - 3, sy - 1, sx + 4, sy - 1, 'a')
    c.line(sx, top - 1, sx - 5, top + 2, 'r', 2)
    c.set(sx + 1, top - 1, 'r')
    # arm and sword
    shoulder = (sx + 4, sy + 2)
    if p.sword == 'rest':
        hand = (hx + 7, hy - 3)
        knight_sword(c, (hand[0] + 1, hand[1]), (hand[0] + 3, 30), (1, 0))
    elif p.sword == 'raised':
        hand = None
    elif p.sword == 'thrust':
        hand = (sx + 9, sy + 3)
        knight_sword(c, (hand[0] + 1, hand[1]), (31, hand[1]), (0, 1))
    elif p.sword == 'plunge':
        hand = (hx + 8, hy - 1)
        knight_sword(c, (hand[0] + 1, hand[1] + 1), (hand[0] + 1, 31), (1, 0))
    elif p.sword == 'up':
        hand = (sx + 7, sy - 2)
        knight_sword(c, (hand[0], hand[1]), (hand[0] + 7, hand[1] - 9), (1, 1))
    elif p.sword == 'low':
        hand = (hx + 6, hy - 1)
        knight_sword(c, (hand[0] + 1, hand[1]), (hand[0] + 9, hand[1] + 6), (0, 1))
    if hand:
        c.line(shoulder[0], shoulder[1], hand[0], hand[1], 'a', 3)
    c.ellipse(shoulder[0], shoulder[1] - 1, 2.5, 2, 'l')
    c.set(shoulder[0] - 1, shoulder[1] - 2, 'w')
    c.outline('k')
    if p.glow:
        c.outline('o')
        for y in range(c.h):
            for x in range(c.w):
                if c.px[y][x] == 'o' and (x + y) % 3 == 0:
                    c.px[y][x] = 'y'
    return c


def knight_lying():
    c = Canvas(32, 32)
    # on its back, head to the right, the sword fallen beside it
    knight_sword(c, (9, 27), (1, 30), (0, 1))
    c.poly([(6, 25), (20, 24), (20, 30), (6, 30)], 'A')
    c.rect(10, 25, 14, 26, 'l')
    c.rect(21, 24, 27, 30, 'A')
    c.rect(23, 25, 26, 25, 'k')
    c.set(24, 25, 'a')
    c.line(2, 29, 7, 28, 'a', 3)
    c.line(3, 30, 8, 30, 'r', 1)
    c.line(24, 23, 29, 22, 'r', 2)
    c.outline('k')
    return c


def knight_frames():
    idle = [Pose(), Pose(hip=(15, 23), back_foot=(-4, 8), front_foot=(3, 8), cape_sway=1)]
    walk = [
        Pose(back_foot=(-6, 9), front_foot=(5, 9)),
        Pose(hip=(15, 21), back_foot=(-3, 10), front_foot=(2, 10), cape_sway=1),
        Pose(back_foot=(4, 9), front_foot=(-5, 9)),
        Pose(hip=(15, 21), back_foot=(-2, 10), front_foot=(3, 10), cape_sway=1),
    ]
    carga = [
        Pose(hip=(14, 24), back_foot=(-5, 7), front_foot=(4, 7), sword='raised', lean=-1),
        Pose(hip=(13, 25), back_foot=(-5, 6), front_foot=(5, 6), sword='raised', lean=-2, eyes='E', glow=True),
        Pose(hip=(13, 25), back_foot=(-5, 6), front_foot=(5, 6), sword='raised', lean=-2, eyes='E', glow=True,
             cape_sway=1),
    ]
    embestida = [
        Pose(hip=(13, 23), back_foot=(-7, 8), front_foot=(5, 8), sword='thrust', lean=3, eyes='E', cape_sway=2),
        Pose(hip=(12, 23), back_foot=(-8, 8), front_foot=(6, 8), sword='thrust', lean=4, eyes='E', cape_sway=3),
    ]
    salto = [
        Pose(hip=(15, 25), back_foot=(-5, 6), front_foot=(4, 6), sword='up', eyes='E'),
        Pose(hip=(15, 18), back_foot=(-5, 6), front_foot=(3, 5), sword='up', eyes='E', cape_sway=2),
    ]
    espadas = [
        Pose(hip=(15, 22), sword='up', eyes='E', glow=True),
        Pose(hip=(15, 24), back_foot=(-5, 7), front_foot=(4, 7), sword='plunge', lean=1, eyes='E', glow=True),
        Pose(hip=(15, 24), back_foot=(-5, 7), front_foot=(4, 7), sword='plunge', lean=1, eyes='E'),
    ]
    herido = [Pose(hip=(16, 22), lean=-3, sword='low', back_foot=(-5, 9), front_foot=(4, 9))]
    muerte = [
        Pose(hip=(15, 26), back_foot=(-5, 5), front_foot=(5, 5), lean=2, sword='plunge'),
        Pose(hip=(15, 28), back_foot=(-6, 3), front_foot=(5, 3), lean=5, sword='low'),
    ]
    frames = []
    frames += [(f'idle_{i}', knight(p)) for i, p in enumerate(idle)]
    frames += [(f'walk_{i}', knight(p)) for i, p in enumerate(walk)]
    frames += [(f'carga_{i}', knight(p)) for i, p in enumerate(carga)]
    frames += [(f'embestida_{i}', knight(p)) for i, p in enumerate(embestida)]
    frames += [(f'salto_{i}', knight(p)) for i, p in enumerate(salto)]
    frames += [(f'espadas_{i}', knight(p)) for i, p in enumerate(espadas)]
    frames += [('herido', knight(herido[0]))]
    frames += [(f'muerte_{i}', knight(p)) for i, p in enumerate(muerte)]
    frames += [('muerte_2', knight_lying())]
    return frames


# --- The sorcerer (the teleporting boss), 24x32 ---------------------------------------------

SORCERER_PALETTE = {
    'k': '#1a1c2c',  # outline
    'p': '#3e2153',  # robe, shade
    'P': '#6a3d8a',  # robe
    'v': '#9c6ccf',  # robe, light
    'g': '#f7c948',  # gold trim
    'f': '#140c1c',  # the dark inside the hood
    'c': '#41f0ff',  # eyes
    'b': '#6b3f1f',  # staff
    'B': '#a0662e',  # staff, light
    'm': '#ff77ff',  # orb
    'M': '#ffd6ff',  # orb, bright
    'h': '#c9a0dc',  # hands
    'o': '#ff77ff',  # the gathering glow
}


def sorcerer(bob=0, sway=0, staff='hold', arms='down', glow=0):
    c = Canvas(28, 38, origin=(2, 5))
    top = 3 + bob
    # robe: shoulders to a ragged hem
    hem = 28 + bob
    c.poly([(7, top + 9), (16, top + 9), (20 + sway, hem), (2 + sway, hem)], 'P')
    c.poly([(7, top + 9), (10, top + 9), (6 + sway, hem), (2 + sway, hem)], 'p')
    for x in range(2 + sway, 21 + sway):
        if x % 3 == 0:
            c.set(x, hem + 1, 'P')
    c.line(14, top + 10, 16 + sway // 2, hem, 'g', 1)
    c.line(3 + sway, hem, 20 + sway, hem, 'g', 1)
    # hood with its tip falling back
    c.ellipse(11, top + 5, 5, 5, 'P')
    c.line(7, top + 2, 3, top + 6, 'P', 2)
    c.ellipse(13, top + 6, 2.5, 3, 'f')
    c.set(13, top + 6, 'c')
    c.set(15, top + 6, 'c')
    c.rect(8, top + 1, 10, top + 2, 'v')
    # the staff in the front hand
    if staff == 'hold':
        sx0, sy0, sx1, sy1 = 19, top + 1, 19, hem + 1
        hand = (18, top + 13)
    elif staff == 'raise':
        sx0, sy0, sx1, sy1 = 21, top - 2, 17, hem - 3
        hand = (19, top + 9)
    elif staff == 'thrust':
        sx0, sy0, sx1, sy1 = 23, top + 6, 12, top + 16
        hand = (19, top + 10)
    else:  # 'overhead': both arms up, the staff held high
        sx0, sy0, sx1, sy1 = 22, top - 2, 20, top + 14
        hand = (20, top + 4)
    c.line(sx0, sy0, sx1, sy1, 'b', 2)
    c.line(sx0, sy0, sx1, sy1, 'B', 1)
    orb_r = 2 + (1 if glow else 0)
    c.ellipse(sx0, sy0 - 1, orb_r, orb_r, 'm')
    c.set(sx0 - 1, sy0 - 2, 'M')
    if glow > 1:
        c.ellipse(sx0, sy0 - 1, 1, 1, 'M')
    # sleeves and hands
    c.line(15, top + 11, hand[0], hand[1], 'P', 3)
    c.set(hand[0] + 1, hand[1], 'h')
    c.set(hand[0] + 1, hand[1] + 1, 'h')
    if arms == 'up':
        c.line(7, top + 11, 2, top + 4, 'v', 3)
        c.set(1, top + 3, 'h')
        c.set(2, top + 2, 'h')
    c.outline('k')
    if glow:
        # sparks gathering around the orb
        for dx, dy in ((-4, -3), (4, -4), (-3, 3), (3, 2), (0, -5)):
            x, y = sx0 + dx * (0.6 + glow / 3), sy0 - 1 + dy * (0.6 + glow / 3)
            c.set(x, y, 'M')
            c.set(x + 1, y, 'o')
            c.set(x, y + 1, 'o')
    return c


def sorcerer_frames():
    frames = [('idle_0', sorcerer(0)), ('idle_1', sorcerer(1))]
    frames += [(f'walk_{i}', sorcerer(b, s)) for i, (b, s) in enumerate(((0, 0), (1, -1), (0, 0), (1, 1)))]
    frames += [('ataque_0', sorcerer(0, 0, 'raise', glow=1)), ('ataque_1', sorcerer(-1, 0, 'raise', glow=2)),
               ('ataque_2', sorcerer(0, 1, 'thrust', glow=2)), ('ataque_3', sorcerer(1, 0, 'thrust'))]
    frames += [('portal_0', sorcerer(0, 0, 'overhead', 'up')), ('portal_1', sorcerer(-1, 0, 'overhead', 'up', 1)),
               ('portal_2', sorcerer(-1, 0, 'overhead', 'up', 2))]
    return frames


# --- Effects ---------------------------------------------------------------------------------

FX_PALETTE = {
    'k': '#1a1c2c',
    's': '#c7d2e0', 'S': '#ffffff', 'g': '#f7c948', 'b': '#6b3f1f', 'a': '#333c57',
    'o': '#ff7b3a', 'y': '#ffd23f', 'r': '#e43b44', 'R': '#7a1f2b',
    'd': '#5a3a2a', 'D': '#8a5a3a',  # earth
    'p': '#3e2153', 'P': '#6a3d8a', 'v': '#9c6ccf', 'm': '#ff77ff', 'M': '#ffd6ff', 'c': '#41f0ff',
    'w': '#f4f4f4', 'W': '#ffffff80', 'q': '#ff77ff80', 'Q': '#41f0ff80',
}


def blade(c, x, tip_y, ground_y, hilt=True):
    """A sword standing point down in the ground at column x, its hilt at tip_y."""
    c.rect(x - 1, tip_y + 4, x + 1, ground_y, 's')
    c.line(x, tip_y + 4, x, ground_y, 'S')
    if hilt:
        c.rect(x - 3, tip_y + 3, x + 3, tip_y + 3, 'g')
        c.rect(x, tip_y, x, tip_y + 2, 'b')
        c.set(x, tip_y - 1, 'g')


def summoned_sword(height, glow):
    c = Canvas(12, 28)
    ground = 27
    if height > 0:
        blade(c, 6, ground - height, ground, hilt=height >= 20)
        if height < 20:  # only the point is out: make it a point
            c.set(5, ground - height + 4, '.')
            c.set(7, ground - height + 4, '.')
    c.rect(1, ground, 10, ground, 'd')
    c.rect(3, ground - 1, 8, ground - 1, 'D')
    c.outline('k')
    if glow:
        c.outline('o')
        for y in range(c.h):
            for x in range(c.w):
                if c.px[y][x] == 'o' and (x * 7 + y) % 3 == 0:
                    c.px[y][x] = 'y'
    return c


def planted_sword():
    c = Canvas(12, 28)
    blade(c, 6, 6, 24)
    c.rect(2, 25, 9, 27, 'd')
    c.rect(3, 24, 8, 24, 'D')
    c.outline('k')
    c.set(7, 12, 'w')
    return c


def exclamation(big):
    c = Canvas(10, 16)
    r = 4.5 if big else 4
    c.ellipse(4.5, 7.5, r, r + 2.5, 'y')
    c.rect(4, 3, 5, 9, 'r')
    c.rect(4, 11, 5, 12, 'r')
    c.outline('k')
    return c


def portal(phase):
    c = Canvas(28, 36)
    cx, cy = 13.5, 17.5
    c.ellipse(cx, cy, 11, 16, 'p')
    c.ellipse(cx, cy, 9, 14, 'P')
    c.ellipse(cx, cy, 6, 10, 'v')
    c.ellipse(cx, cy, 3, 6, 'M')
    # swirl arms, turning with the phase
    import math
    for arm in range(3):
        for i in range(28):
            t = i / 27
            a = phase * math.pi / 6 + arm * 2 * math.pi / 3 + t * 3.2
            rx, ry = 10.5 * (1 - t * 0.8), 15 * (1 - t * 0.8)
            c.set(cx + math.cos(a) * rx, cy + math.sin(a) * ry, 'm' if i % 4 else 'c')
    c.outline('k')
    return c


def flash(size):
    c = Canvas(24, 24)
    cx = cy = 11.5
    c.ellipse(cx, cy, size + 3, size + 3, 'q')
    c.ellipse(cx, cy, size, size, 'M')
    c.ellipse(cx, cy, size * 0.5, size * 0.5, 'w')
    for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
        c.line(cx, cy, cx + dx * (size + 6), cy + dy * (size + 6), 'w')
    return c


def burst(step):
    c = Canvas(48, 24)
    base = 23
    reach = (10, 17, 22)[step]
    height = (6, 12, 9)[step]
    for x in range(int(24 - reach), int(24 + reach) + 1):
        d = abs(x - 23.5) / reach
        h = height * (0.5 + 0.5 * (1 - d)) * (0.7 + 0.3 * ((x * 5) % 3) / 2)
        c.line(x, base, x, base - h, 'P')
        c.line(x, base, x, base - h * 0.6, 'm')
        if (x + step) % 4 == 0:
            c.set(x, base - h - 1, 'M')
    c.rect(int(24 - reach), base, int(24 + reach), base, 'M')
    c.outline('k', keep=('M',))
    return c


def barrier(phase):
    c = Canvas(16, 48)
    for i, x in enumerate((2, 6, 10, 14)):
        c.rect(x - 1, 0, x, 47, 'v')
        for y in range(48):
            if (y + phase * 3 + i * 5) % 9 < 2:
                c.set(x - 1, y, 'M')
                c.set(x, y, 'M')
    for y in (0, 1, 46, 47):
        c.rect(0, y, 15, y, 'P')
    return c


def rune(light):
    c = Canvas(32, 8)
    colour = ('p', 'P', 'v', 'm', 'M')[light]
    c.rect(0, 6, 31, 7, 'a')
    for x in range(2, 30, 4):
        c.line(x, 5, x + 2, 2, colour)
        c.set(x + 1, 5, colour)
    c.line(1, 5, 30, 5, colour)
    return c


def effect_sheets():
    write_sheet(os.path.join(OUT, 'espada.txt'),
                "The summoned sword bursting out of the ground (12x28, its pivot on the ground), and the\n"
                "knight's own sword left planted where it fell.",
                FX_PALETTE,
                [('sale_0', summoned_sword(6, True)), ('sale_1', summoned_sword(14, True)),
                 ('sale_2', summoned_sword(21, True)), ('fuera', summoned_sword(21, False)),
                 ('hunde', summoned_sword(10, False)), ('clavada', planted_sword())],
                pivot=(0.5, 0.04))
    write_sheet(os.path.join(OUT, 'exclamacion.txt'),
                "The exclamation mark over a figure that has just noticed the player, 10x16, pulsing.",
                FX_PALETTE, [('exclamacion_0', exclamation(False)), ('exclamacion_1', exclamation(True))])
    write_sheet(os.path.join(OUT, 'portal.txt'),
                "A boss portal, 28x36, its swirl turning over four frames.",
                FX_PALETTE, [(f'portal_{i}', portal(i)) for i in range(4)])
    write_sheet(os.path.join(OUT, 'luz.txt'),
                "The flash of a teleport, 24x24, flaring and fading.",
                FX_PALETTE, [('luz_0', flash(4)), ('luz_1', flash(6)), ('luz_2', flash(3))])
    write_sheet(os.path.join(OUT, 'rafaga.txt'),
                "The sorcerer's burst: a ring of dark flame spreading along the ground, 48x24, pivot on the ground.",
                FX_PALETTE, [(f'rafaga_{i}', burst(i)) for i in range(3)], pivot=(0.5, 0.04))
    write_sheet(os.path.join(OUT, 'barrera.txt'),
                "The magic barrier that holds the player back until the ambush is sprung, 16x48.",
                FX_PALETTE, [(f'barrera_{i}', barrier(i)) for i in range(3)])
    write_sheet(os.path.join(OUT, 'runa.txt'),
                "The floor rune of a boss cinematic, 32x8, lighting up.",
                FX_PALETTE, [(f'runa_{i}', rune(i)) for i in range(5)], pivot=(0.5, 0))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_sheet(os.path.join(OUT, 'caballero.txt'),
                "The castle knight, the mini-boss, 32x32 (two units), facing right: idle, walk, the\n"
                "charge's wind-up (sword raised, glowing), lunge, hop, sword summoning, hurt and death.",
                KNIGHT_PALETTE, knight_frames())
    write_sheet(os.path.join(OUT, 'hechicero.txt'),
                "The sorcerer, the teleporting boss, 28x38, facing right: floating idle, gliding walk,\n"
                "the staff attack (raise, gather, release, recover) and the portal summoning.",
                SORCERER_PALETTE, sorcerer_frames())
    effect_sheets()


if __name__ == '__main__':
    main()
