"""Interface: round buttons, icons, toggles, panels, cards, loot box and rarity frames."""
from kit import *
import items

W_ = '#ffffff'
COL = {'green': ('#5bd06a', '#3a9c4a'), 'blue': ('#4fa8ff', '#2f74c8'), 'red': ('#ff5b6b', '#c8384a'),
       'orange': ('#ffa63c', '#d0741c'), 'yellow': ('#ffd23f', '#d09a10'), 'purple': ('#a872f5', '#7445c8'),
       'pink': ('#ff77b8', '#d04a8a')}


def button(name, colour, glyph, note, defs=''):
    top, bottom = COL[colour]
    b = [circle(60, 64, 52, fill=bottom, stroke=INK, sw=6),
         circle(60, 58, 50, fill=top, stroke=None),
         path('M24,44 Q34,18 62,14', fill=None, stroke='#ffffff', sw=7, opacity=0.45)]
    b += glyph
    sprite('ui/button_' + name, 1.2, 1.2, b, anchor=note, defs=defs)


def glyph_stroke(d, sw=12):
    return [path(d, fill=None, stroke=INK, sw=sw + 6), path(d, fill=None, stroke=W_, sw=sw)]


def glyph_fill(d):
    return [path(d, fill=W_, stroke=INK, sw=5)]


def gear(cx, cy, r, fill=W_):
    pts = []
    import math
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.74
        pts.append((round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)))
    return [poly(pts, fill=fill, stroke=INK, sw=5), circle(cx, cy, r * 0.32, fill=None, stroke=INK, sw=5)]


def speaker(on):
    b = [path('M10,24 L20,24 L32,12 L32,48 L20,36 L10,36 Z', fill=W_, stroke=INK, sw=4)]
    if on:
        b += [path('M38,22 Q44,30 38,38 M44,16 Q54,30 44,44', fill=None, stroke=INK, sw=8),
              path('M38,22 Q44,30 38,38 M44,16 Q54,30 44,44', fill=None, stroke=W_, sw=3.5)]
    else:
        b += [path('M40,22 L52,38 M52,22 L40,38', fill=None, stroke=INK, sw=8),
              path('M40,22 L52,38 M52,22 L40,38', fill=None, stroke='#ff5b6b', sw=3.5)]
    return b


def note(on):
    b = [path('M20,12 L46,6 L46,38', fill=None, stroke=INK, sw=9), path('M20,12 L20,44', fill=None, stroke=INK, sw=9),
         path('M20,12 L46,6 L46,38 M20,12 L20,44', fill=None, stroke=W_, sw=4),
         ellipse(14, 45, 8, 6, fill=W_, stroke=INK, sw=4), ellipse(40, 39, 8, 6, fill=W_, stroke=INK, sw=4)]
    if not on:
        b += [path('M8,8 L52,52', fill=None, stroke=INK, sw=9), path('M8,8 L52,52', fill=None, stroke='#ff5b6b', sw=4)]
    return b


def build():
    button('play', 'green', glyph_fill('M46,32 L86,58 L46,84 Q40,58 46,32 Z'), 'play')
    button('pause', 'blue', [rect(38, 34, 16, 48, rx=5, fill=W_, stroke=INK, sw=5),
                             rect(66, 34, 16, 48, rx=5, fill=W_, stroke=INK, sw=5)], 'pause')
    button('options', 'blue', gear(60, 58, 28), 'options')
    button('close', 'red', glyph_stroke('M40,38 L80,78 M80,38 L40,78'), 'close')
    button('back', 'orange', glyph_stroke('M52,36 L32,56 L52,76 M34,56 Q70,50 86,66', 11), 'back')
    button('arrow_left', 'orange', glyph_fill('M70,30 L36,58 L70,86 Q76,58 70,30 Z'), 'carousel left')
    button('arrow_right', 'orange', glyph_fill('M50,30 L84,58 L50,86 Q44,58 50,30 Z'), 'carousel right')
    button('buy', 'yellow', [g(items.coin_face(0, 0, 22, 22, 'bc'), transform='translate(60 58)')], 'buy (price text goes beside)',
           defs=items.gold('bc'))
    button('equip', 'green', glyph_stroke('M36,58 L52,74 L84,40'), 'equip')
    button('reroll', 'purple', glyph_stroke('M84,52 Q80,32 60,32 Q42,32 36,48 M36,66 Q40,84 60,84 Q78,84 84,68', 9) +
           glyph_fill('M88,36 L88,58 L68,52 Z M32,80 L32,58 L52,64 Z'), 'reroll a mission')
    button('shop', 'pink', [path('M34,46 L86,46 L80,84 L40,84 Z', fill=W_, stroke=INK, sw=5),
                            path('M46,46 Q46,26 60,26 Q74,26 74,46', fill=None, stroke=INK, sw=6)], 'shop')
    button('missions', 'blue', [rect(38, 30, 44, 56, rx=6, fill=W_, stroke=INK, sw=5),
                                path('M46,46 L74,46 M46,58 L74,58 M46,70 L64,70', fill=None, stroke=INK, sw=5)], 'missions')
    button('upgrade', 'green', glyph_fill('M60,26 L86,54 L70,54 L70,86 L50,86 L50,54 L34,54 Z'), 'upgrades')
    button('lootbox', 'purple', [rect(34, 50, 52, 34, rx=5, fill=W_, stroke=INK, sw=5),
                                 rect(30, 40, 60, 14, rx=5, fill=W_, stroke=INK, sw=5),
                                 rect(54, 40, 12, 44, fill='#ffd23f', stroke=INK, sw=4)], 'loot box')
    button('photo', 'pink', [rect(30, 40, 60, 42, rx=8, fill=W_, stroke=INK, sw=5), rect(46, 32, 24, 12, rx=4, fill=W_, stroke=INK, sw=5),
                             circle(60, 61, 13, fill='#4fa8ff', stroke=INK, sw=5)], 'photo mode')
    button('share', 'blue', [circle(42, 58, 8, fill=W_, stroke=INK, sw=4), circle(78, 38, 8, fill=W_, stroke=INK, sw=4),
                             circle(78, 78, 8, fill=W_, stroke=INK, sw=4),
                             path('M48,54 L72,42 M48,62 L72,74', fill=None, stroke=INK, sw=5)], 'share')
    button('revive', 'red', [items.heart(60, 58, 1.6, fill=W_)], 'continue with a revive charge')
    button('super_magnet', 'red', [items.magnet_icon(60, 60, 1.3)], 'spend a super magnet charge')

    sprite('ui/icon_coin', 0.6, 0.6, items.coin_face(30, 30, 25, 25, 'ic'), defs=items.gold('ic'), anchor='icon')
    sprite('ui/icon_star', 0.6, 0.6, [poly(star_pts(30, 32, 27, 12), fill='url(#is)')], defs=items.gold('is'), anchor='icon')
    sprite('ui/icon_lock', 0.6, 0.6, [path('M18,28 L18,20 Q18,6 30,6 Q42,6 42,20 L42,28', fill=None, stroke=INK, sw=11),
                                     path('M18,28 L18,20 Q18,6 30,6 Q42,6 42,20 L42,28', fill=None, stroke='#b8b8c8', sw=5),
                                     rect(10, 26, 40, 30, rx=7, fill='#ffd23f'), circle(30, 38, 4.5, fill=INK, stroke=None),
                                     rect(28, 38, 4, 10, fill=INK, stroke=None)], anchor='icon')
    sprite('ui/icon_check', 0.6, 0.6, [circle(30, 30, 26, fill='#5bd06a')] + glyph_stroke('M18,31 L27,40 L43,21', 7),
           anchor='icon')
    sprite('ui/icon_sound_on', 0.6, 0.6, speaker(True), anchor='toggle icon')
    sprite('ui/icon_sound_off', 0.6, 0.6, speaker(False), anchor='toggle icon')
    sprite('ui/icon_music_on', 0.6, 0.6, note(True), anchor='toggle icon')
    sprite('ui/icon_music_off', 0.6, 0.6, note(False), anchor='toggle icon')
    sprite('ui/icon_controls', 0.6, 0.6, [rect(8, 14, 44, 32, rx=14, fill=W_),
                                         path('M18,30 L28,30 M23,25 L23,35', fill=None, stroke=INK, sw=4),
                                         circle(38, 26, 3.5, fill='#ff5b6b', stroke=None), circle(44, 33, 3.5, fill='#4fa8ff', stroke=None)],
           anchor='icon (inverted controls option)')
    sprite('ui/icon_cat', 0.6, 0.6, [path('M10,50 Q6,16 14,8 L24,18 Q30,16 36,18 L46,8 Q54,16 50,50 Z', fill=W_),
                                    circle(22, 32, 3.5, fill=INK, stroke=None), circle(38, 32, 3.5, fill=INK, stroke=None),
                                    path('M26,40 Q30,44 34,40', fill=None, stroke=INK, sw=3)], anchor='icon (cat position option)')
    for on in (True, False):
        sprite('ui/toggle_%s' % ('on' if on else 'off'), 1.2, 0.6, [
            rect(6, 8, 108, 44, rx=22, fill='#5bd06a' if on else '#c8c8d4'),
            circle(88 if on else 32, 30, 18, fill=W_),
            path('M%d,22 Q%d,16 %d,16' % ((80, 86, 92) if on else (24, 30, 36)), fill=None, stroke='#e8e8f0', sw=3)],
            anchor='switch')
    sprite('ui/panel', 6.0, 4.0, [
        rect(10, 16, 580, 380, rx=40, fill='#c99a6a', stroke=INK, sw=6),
        rect(10, 8, 580, 376, rx=40, fill='#fff4df', stroke=INK, sw=6),
        rect(30, 28, 540, 336, rx=28, fill=None, stroke='#f0d8b0', sw=6)],
        anchor='panel background; scale it, corners are rounded')
    sprite('ui/panel_title', 4.0, 1.0, [
        path('M10,30 L40,20 L40,80 L10,90 L24,58 Z', fill='#c8384a'), path('M390,30 L360,20 L360,80 L390,90 L376,58 Z', fill='#c8384a'),
        rect(30, 10, 340, 70, rx=16, fill='#ff5b6b'), path('M46,26 L354,26', fill=None, stroke='#ff9aa2', sw=5)],
        anchor='ribbon under a panel title (text drawn by the game)')
    sprite('ui/mission_card', 5.0, 1.2, [
        rect(6, 10, 488, 104, rx=24, fill='#e3cfb0', stroke=INK, sw=5),
        rect(6, 6, 488, 100, rx=24, fill='#ffffff', stroke=INK, sw=5),
        circle(60, 56, 34, fill='#ffe9a6', stroke=INK, sw=4),
        poly(star_pts(60, 58, 24, 11), fill='url(#mc)'),
        rect(110, 70, 260, 18, rx=9, fill='#ece6f5', stroke=INK, sw=3.5)],
        defs=items.gold('mc'), anchor='one daily mission: text over its middle, progress bar at (1.1..3.7, 0.2..0.38)')
    sprite('ui/progress_fill', 2.6, 0.18, [rect(2, 2, 256, 14, rx=7, fill='#5bd06a', stroke=None),
                                          rect(8, 4, 240, 4, rx=2, fill='#a8f0b0', stroke=None)],
           pivot=(0, 0.5), anchor='progress bar fill; scale x from the left')
    for lvl, col in enumerate(('#c8c8d4', '#5bd06a')):
        sprite('ui/pip_%s' % ('empty', 'full')[lvl], 0.4, 0.4, [rect(4, 4, 32, 32, rx=9, fill=col),
                                                              path('M10,12 Q12,9 18,9', fill=None, stroke='#ffffff', sw=3)],
               anchor='one upgrade level')
    sprite('ui/lootbox_closed', 1.8, 1.6, [
        ellipse(90, 150, 70, 8, fill='#3a2d45', stroke=None, opacity=0.25),
        rect(24, 66, 132, 84, rx=12, fill='#a872f5'), rect(78, 66, 24, 84, fill='#ffd23f', stroke=INK, sw=5),
        rect(14, 42, 152, 32, rx=10, fill='#c39bff'), rect(76, 42, 28, 32, fill='#ffd23f', stroke=INK, sw=5),
        path('M90,42 Q56,6 50,26 Q52,42 90,42 Q124,6 130,26 Q128,42 90,42 Z', fill='#ffd23f'),
        poly([(90, 92), (96, 106), (110, 108), (100, 118), (102, 132), (90, 124), (78, 132), (80, 118), (70, 108), (84, 106)],
             fill='#ffffff', stroke=None, opacity=0.7),
        sparkle(160, 20, 9), sparkle(20, 30, 6)], pivot=(0.5, 0.1), anchor='loot box before opening')
    sprite('ui/lootbox_open', 1.8, 1.6, [
        ellipse(90, 150, 70, 8, fill='#3a2d45', stroke=None, opacity=0.25),
        path('M90,70 L40,4 L70,10 Z M90,70 L140,4 L110,10 Z M90,70 L90,0', fill='#fff6b0', stroke=None, opacity=0.7),
        rect(24, 80, 132, 70, rx=12, fill='#a872f5'), rect(78, 80, 24, 70, fill='#ffd23f', stroke=INK, sw=5),
        g([rect(0, 0, 152, 30, rx=10, fill='#c39bff'), rect(62, 0, 28, 30, fill='#ffd23f', stroke=INK, sw=5)],
          transform='translate(14 64) rotate(-16)'),
        ellipse(90, 84, 56, 10, fill='#5a2e9a', stroke=INK, sw=4),
        sparkle(150, 30, 10), sparkle(40, 30, 8), sparkle(96, 20, 7)], pivot=(0.5, 0.1), anchor='loot box opened')
    frames = {'common': ('#e8e8f0', '#b8b8c8', None), 'rare': ('#d6ecff', '#4fa8ff', None),
              'epic': ('#efe2ff', '#a872f5', '#ffffff'), 'legendary': ('#fff3c4', 'url(#fl)', '#ffffff')}
    for r, (bg, edge, spark) in frames.items():
        b = [rect(8, 8, 144, 144, rx=26, fill=bg, stroke=edge, sw=10), rect(8, 8, 144, 144, rx=26, fill=None, stroke=INK, sw=4)]
        if spark:
            b += [sparkle(136, 24, 12, fill=spark), sparkle(24, 136, 9, fill=spark)]
        if r == 'legendary':
            b += [path('M30,20 L60,20 L20,60 L20,30 Z', fill='#ffffff', stroke=None, opacity=0.5)]
        sprite('ui/rarity_frame_%s' % r, 1.6, 1.6, b, defs=items.gold('fl') if r == 'legendary' else '',
               anchor='card behind a shop item of rarity %s' % r)
        colour = {'common': '#b8b8c8', 'rare': '#4fa8ff', 'epic': '#a872f5', 'legendary': 'url(#fb)'}[r]
        gems = {'common': 1, 'rare': 2, 'epic': 3, 'legendary': 4}[r]
        bb = [path('M6,8 L114,8 L104,22 L114,36 L6,36 L16,22 Z', fill=colour)]
        for i in range(gems):
            x = 60 + (i - (gems - 1) / 2) * 18
            bb.append(poly(star_pts(x, 22, 8, 3.5), fill='#ffffff', stroke=None))
        sprite('ui/rarity_badge_%s' % r, 1.2, 0.44, bb, defs=items.gold('fb') if r == 'legendary' else '',
               anchor='rarity ribbon: 1-4 stars')
