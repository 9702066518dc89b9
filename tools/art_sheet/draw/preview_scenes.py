"""Preview only: the cat wearing accessories, and one mock scene per level."""
import kit
from kit import compose

OUT = '/tmp/art_preview'
HEAD_PX = {'hat': (64, 30), 'eyes': (73, 65), 'mouth': (110, 86), 'neck': (62, 112)}


def entry(name):
    for e in kit.SPRITES:
        if e['name'] == name:
            return e


def place(name, ax, ay):
    e = entry(name)
    W, H = e['size'][0] * 100, e['size'][1] * 100
    return (name, ax - e['pivot'][0] * W, ay - (1 - e['pivot'][1]) * H)


def dressed(cat_at, x, y, names, neck=2, walk=0):
    items = cat_at(x, y, neck, walk)
    # head top-left is the one before the face
    hx, hy = items[-1][1], items[-1][2]
    back = []
    front = []
    for n in names:
        point = n.split('/')[1].split('_')[0]
        if point == 'back':
            back.append(place(n, x + 40, y + 16))
        else:
            px, py = HEAD_PX[point]
            front.append(place(n, hx + px, hy + py))
    return back + items + front


def scenes(cat_at):
    out = []
    sets = [['accessories/hat_crown', 'accessories/eyes_round', 'accessories/neck_bowtie', 'accessories/back_angel_wings'],
            ['accessories/hat_pirate', 'accessories/eyes_monocle', 'accessories/mouth_moustache', 'accessories/neck_scarf', 'accessories/back_jetpack'],
            ['accessories/hat_wizard', 'accessories/eyes_hearts', 'accessories/mouth_fish', 'accessories/neck_bell', 'accessories/back_bat_wings'],
            ['accessories/hat_party', 'accessories/eyes_sunglasses', 'accessories/mouth_lollipop', 'accessories/neck_medal', 'accessories/back_backpack'],
            ['accessories/hat_top', 'accessories/mouth_clown_nose'], ['accessories/hat_beanie']]
    for i, s in enumerate(sets):
        out.append(compose(OUT, 'dressed%d' % i, 3.2, 4.2, dressed(cat_at, 110, 300, s), bg='#f4e3c8'))
    for lvl, objs in (('house', ['house/chair', 'house/table', 'house/lamp']),
                      ('moon', ['moon/rock', 'moon/flag', 'moon/rover']),
                      ('pirate', ['pirate/barrel', 'pirate/crate', 'pirate/cannon'])):
        it = [(lvl + '/background', 0, 0)]
        it.append((lvl + '/window_view', 1180, 180)); it.append((lvl + '/window_frame', 1200, 160))
        for k in range(10):
            it.append((lvl + '/ground', k * 200, 900))
        x = 700
        for o in objs:
            e = entry(o); it.append((o, x, 900 - e['size'][1] * 100)); x += e['size'][0] * 100 + 250
        it.append((lvl + '/pot', 560, 60))
        it += cat_at(260, 830, 4, 1)
        for k in range(6):
            it.append(('items/coin0', 700 + k * 70, 420))
        it.append(('hazards/bird_%s0' % lvl, 1500, 360))
        it.append(('hazards/dog_%s1' % lvl, 1650, 800))
        it.append(('items/pickup_shield', 1100, 500))
        out.append(compose(OUT, 'scene_' + lvl, 19.2, 10.8, it))
    return out
