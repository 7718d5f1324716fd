"""The sixteen levels: each one's road, ground, pickups and objective, growing in
difficulty from free mode and the rolling hills to the long mountain pass."""
import math

import level_terrain as lt
from level_content import Level, spread


def road(turns, start=(0.0, 0.0), heading=0.0):
    """Control points of a road driven as (metres, degrees turned before them) steps,
    heading in degrees (0 along +z, 90 along +x)."""
    x, z = start
    points = [(x, z)]
    h = heading
    for length, turn in turns:
        h += turn
        x += length * math.sin(math.radians(h))
        z += length * math.cos(math.radians(h))
        points.append((round(x, 2), round(z, 2)))
    return points


def fuel_every(course, gap, start=150, keep_clear=()):
    return spread(course, start, gap, keep_clear)


# FreeMode: a wide open valley with a loop of track; coins and fuel lie along it.
FREE = lt.Course(seed=1, control=road([(160, 0), (200, 20), (220, 35), (200, 40), (220, 30),
                                       (200, 35), (220, 40), (200, 35), (200, 30), (160, 30)]),
                 cell=4.0, relief=30, wavelength=360, grade=0.12)

L1 = lt.Course(seed=11, control=road([(80, 0), (90, 15), (90, -25), (100, 20), (90, 30),
                                      (90, -10), (80, -20)]),
               relief=12, wavelength=220, grade=0.08)
L2 = lt.Course(seed=12, control=road([(90, 0), (100, -20), (100, 30), (110, 35), (100, -10),
                                      (100, -35), (90, 20), (90, 25)]),
               relief=18, wavelength=200, grade=0.11)
L3 = lt.Course(seed=13, control=road([(80, 0), (90, 20), (100, -15), (90, -25), (100, 20),
                                      (90, 30), (80, 0)]),
               relief=34, wavelength=230, grade=0.2,
               ramps=[(90, 170, 0.2), (240, 290, -0.14), (360, 440, 0.22), (500, 560, -0.18)])
L4 = lt.Course(seed=14, control=road([(90, 0), (100, 25), (100, -30), (110, -20), (100, 35),
                                      (90, 20)]),
               relief=10, wavelength=240, grade=0.08, swamps=[(170, 230), (390, 450)])
L5 = lt.Course(seed=15, control=road([(90, 0), (110, 10), (100, -5), (110, -30), (100, 25),
                                      (90, 20)]),
               relief=16, wavelength=260, grade=0.12, rivers=[(260, 11, 3.0)])
L6 = lt.Course(seed=16, control=road([(90, 0), (100, -25), (110, 20), (100, 35), (100, -15),
                                      (110, -30), (90, 10)]),
               relief=16, wavelength=230, grade=0.11)
L7 = lt.Course(seed=17, control=road([(90, 0), (100, 20), (110, 25), (100, -20), (110, -35),
                                      (100, 15), (90, 20)]),
               relief=16, wavelength=240, grade=0.11)
L8 = lt.Course(seed=18, control=road([(90, 0), (100, -20), (100, -20), (110, 30), (100, 35),
                                      (100, -10), (90, -20)]),
               relief=18, wavelength=220, grade=0.12, swamps=[(300, 350)])
L9 = lt.Course(seed=19, control=road([(100, 0), (110, 15), (120, 20), (110, -15), (120, -20),
                                      (110, 10)]),
               relief=12, wavelength=260, grade=0.08)
L10 = lt.Course(seed=20, control=road([(80, 0), (100, 25), (100, -20), (90, -30), (100, 25),
                                       (100, 30), (90, -10), (90, -20)]),
                relief=38, wavelength=220, grade=0.22, swamps=[(520, 570)],
                ramps=[(120, 200, 0.22), (300, 350, -0.16), (400, 480, 0.2), (600, 660, -0.2)])
L11 = lt.Course(seed=21, control=road([(100, 0), (110, 15), (110, -10), (110, -25), (110, 20),
                                       (110, 25), (100, -5), (90, -15)]),
                relief=18, wavelength=260, grade=0.13, rivers=[(230, 10, 3.0), (560, 12, 3.0)])
L12 = lt.Course(seed=22, control=road([(90, 0), (100, 20), (110, -25), (110, -20), (100, 30),
                                       (110, 20), (90, -15), (90, -10)]),
                relief=22, wavelength=230, grade=0.14, rivers=[(420, 10, 3.0)],
                swamps=[(200, 250)])
L13 = lt.Course(seed=23, control=road([(90, 0), (100, -25), (110, 20), (100, 35), (110, -10),
                                       (100, -30), (110, 15), (90, 20)]),
                relief=24, wavelength=220, grade=0.15, swamps=[(330, 380)])
L14 = lt.Course(seed=24, control=road([(100, 0), (110, 20), (120, -15), (110, -25), (120, 20),
                                       (110, 15), (100, -10)]),
                relief=22, wavelength=260, grade=0.12)
# The pass: a long climb up switchbacks to a saddle and down the far side.
L15 = lt.Course(seed=25, control=road([(100, 0), (120, 20), (110, 60), (120, 70), (120, -60),
                                       (130, -70), (120, 40), (130, 30), (120, -20),
                                       (130, -30), (120, 20), (130, 40), (120, 60),
                                       (130, -50), (120, -60), (130, 30), (110, 20)]),
                relief=40, wavelength=300, grade=0.15, height=260, mountain=150,
                swamps=[(1700, 1740)])


def level(name, text, course, objective="finish", par=0, coin_gap=70, fuel_gap=200,
          dropoff=None, **kw):
    keep = list(course.swamps) + [(r["s"] - r["half"] - 4, r["s"] + r["half"] + 4)
                                  for r in course.rivers]
    coins = spread(course, 45, coin_gap, keep)
    fuel = fuel_every(course, fuel_gap, 160, keep)
    if dropoff is not None:
        fuel = [f for f in fuel if abs(f - dropoff) > 30]
    return Level(name, text, course, objective, par, coins=coins, fuel=fuel, dropoff=dropoff,
                 **kw)


LEVELS = [
    level("FreeMode", "Drive where you like. Pick up the coins and keep the tank full.", FREE,
          objective="free", coin_gap=45, fuel_gap=160, cruise=12),
    level("Level1", "Roll over the hills to the finish. Pick up fuel on the way.", L1, par=0,
          sun=(32, 30)),
    level("Level2", "A longer drive over higher hills. Mind the fuel.", L2, sun=(28, 60)),
    level("Level3", "Steep climbs ahead: keep the power on up the hills.", L3, sun=(35, 20),
          shafts=[120, 330], cruise=11, corner=6, fuel_gap=150),
    level("Level4", "Mud and swamps slow the truck down. Push through to the finish.", L4,
          sun=(40, 80), cruise=12),
    level("Level5", "Ford the river where the road crosses it. Deep water ends the drive.", L5,
          sun=(30, 110), cruise=11),
    level("Level6", ("Deliver the crate on your truck to the drop-off. The finish opens once the "
           "crate is delivered."),
          L6, objective="cargo", dropoff=L6.length * 0.7, sun=(36, 200), cruise=11),
    level("Level7", "Night falls: follow the road lamps to the finish.", L7, sky="night",
          cruise=11),
    level("Level8", "A storm is coming in. Get through the rain and the swamp.", L8, sky="rain",
          cruise=11),
    level("Level9", "Tow the trailer to the finish without losing it.", L9, objective="trailer",
          sun=(34, 150), cruise=10, corner=6),
    level("Level10", "Steep hills and a swamp at the top. Keep going.", L10, sun=(30, 300),
          shafts=[150, 480], cruise=11, corner=6, fuel_gap=150),
    level("Level11", "Two rivers cross the road. Ford them both.", L11, sun=(28, 250),
          cruise=11),
    level("Level12", "Rain, a swamp and a river: the wet road to the finish.", L12, sky="rain",
          cruise=10),
    level("Level13", ("Carry the crate over the hills to the drop-off. The finish opens once it is "
           "delivered."), L13,
          objective="cargo", dropoff=L13.length * 0.55, sun=(38, 20), cruise=9),
    level("Level14", "Tow the trailer over the hills in the evening light.", L14,
          objective="trailer", sky="evening", sun=(8, 260), cruise=10, corner=6),
    level("Level15", "The long mountain pass: climb to the saddle and down the far side.", L15,
          sky="evening", sun=(14, 120), shafts=[300, 800, 1200], cruise=11, corner=6,
          fuel_gap=80),
]

# The finish pays more the further on a level is (docs/economy.md).
for number, entry in enumerate(LEVELS):
    entry.award = 500 + 50 * number

# Par: the autopilot's time with the cheapest truck (scripts/level-table) and a quarter more,
# rounded up to 5 s.
PAR = {'Level1': 60, 'Level2': 75, 'Level3': 75, 'Level4': 65, 'Level5': 70, 'Level6': 80, 'Level7': 80, 'Level8': 80, 'Level9': 85, 'Level10': 90, 'Level11': 95, 'Level12': 100, 'Level13': 110, 'Level14': 95, 'Level15': 265}
for entry in LEVELS:
    entry.par = PAR.get(entry.name, 0)
