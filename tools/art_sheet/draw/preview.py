"""Preview only (not game art): composes sprites into mock scenes under /tmp/art_preview."""
import sys, os, json
sys.path.insert(0, os.path.dirname(__file__))
import kit
import make_art  # writes the art and fills kit.BODIES
from kit import compose

OUT = '/tmp/art_preview'
E = []


def cat_at(x, y, neck_n=3, walk=0, extra=()):
    """Feet body top-left at (x, y); neck rises from it; head above."""
    items = [('cat/tail', x - 45, y - 40)]
    nx = x + 0.55 * 115 - 30
    for i in range(neck_n):
        items.append(('cat/neck', nx, y - 10 - 40 * (i + 1)))
    items.append(('cat/body_walk%d' % walk, x, y))
    hx, hy = nx + 30 - 60, y - 10 - 40 * neck_n - 95
    items.append(('cat/head', hx, hy))
    items.append(('cat/face', hx, hy))
    for n, dx, dy in extra:
        b = kit.BODIES[n]
        items.append((n, hx + dx, hy + dy))
    return items


E.append(compose(OUT, 'cat_stand', 4, 4, cat_at(100, 280, 2) , bg='#f4e3c8'))
E.append(compose(OUT, 'cat_tall', 4, 6, cat_at(100, 480, 7, 2), bg='#f4e3c8'))
for mod in ('preview_scenes',):
    if os.path.exists(os.path.join(os.path.dirname(__file__), mod + '.py')):
        E.extend(__import__(mod).scenes(cat_at))
with open(os.path.join(OUT, 'manifest.json'), 'w') as f:
    json.dump({'sprites': E}, f)
