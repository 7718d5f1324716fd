#!/usr/bin/env python3
"""Builds the test course: its height map (OUT/terrain/TestCourse.f32), its splat map
(OUT/terrain/TestCourse_splat.png: dirt on the road, mud in the swamp, grass elsewhere),
its scene (OUT/scenes/TestCourse.json) and its night variant
(OUT/scenes/TestCourseNight.json: the same course under a faint moon, a dark sky light and
a night haze, for the headlights). OUT is assets/ unless given:
python3 tools/make_test_course.py [OUT]

The course is one road of about 860 m through rolling ground: a bumpy start straight, a
gentle rise, the steepest hill (15 degrees over 50 m), a plateau, a long descent, a swamp,
the cargo drop-off, a last climb of 8 degrees and the finish. The road's cross-section is
level; the ground beside it follows the road's height and rolls a little further out.
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True
import hhgen.road  # noqa: E402
from hhgen import cli  # noqa: E402
from hhgen.curves import catmull_rom, distances, resample, smoothstep  # noqa: E402
from hhgen.edge_walls import add_edge_walls, add_edge_zones  # noqa: E402
from hhgen.level_menus import add_level_menus  # noqa: E402
from hhgen.level_ui import add_level_ui  # noqa: E402
from hhgen.png import byte, write_png  # noqa: E402
from hhgen.road import nearest_on_segment, pose  # noqa: E402
from hhgen.scene import Scene, comp, ref  # noqa: E402
from hhgen.spawner import add_spawner  # noqa: E402

# --- the ground -------------------------------------------------------------------------
TERRAIN_SIZE = 480.0  # metres along x and z
TERRAIN_RES = 241  # samples per side: 2 m cells
TERRAIN_HEIGHT = 40.0  # metres of a sample of 1
TERRAIN_CORNER = (-TERRAIN_SIZE / 2, 0.0, -TERRAIN_SIZE / 2)

# --- the road: control points of a Catmull-Rom curve, world x and z ---------------------
CONTROL = [(-170, -215), (-170, -130), (-155, -55), (-100, -5), (-20, 10), (40, -25),
           (100, -55), (160, -20), (180, 60), (140, 130), (60, 150), (-20, 170)]

ROAD_HALF_WIDTH = 8.0  # level across, metres either side of the centre line
BLEND_WIDTH = 22.0  # from the level road to the open ground
BASE_HEIGHT = 3.0

STEEPEST_HILL_DEGREES = 15.0
# Grades of the road: (from s, to s, degrees); each ramps in and out over RAMP metres, so the
# full grade holds between from + RAMP and to - RAMP.
RAMP = 10.0
GRADES = [
    (120, 170, 5.0),
    (340, 410, STEEPEST_HILL_DEGREES),
    (450, 540, -7.0),
    (700, 770, 8.0),
    (790, 815, -4.0),
]
BUMPS = (25, 115, 0.45, 22.0)  # from s, to s, amplitude (m), wavelength (m)

# Where things stand along the road (metres from its start).
SPAWN_S = 8
COINS_S = [50, 95, 150, 300, 480, 690, 760]
FUEL_S = [205, 430, 740]
SWAMP_S = (575, 625)
DROP_OFF_S = 655
FINISH_S = 838
SECOND_VIEW_S = 30


def grade_at(s):
    g = 0.0
    for a, b, deg in GRADES:
        if a <= s <= b:
            full = math.tan(math.radians(deg))
            w = min(1.0, (s - a) / RAMP, (b - s) / RAMP)
            g += full * max(0.0, w)
    return g


def bump_at(s):
    a, b, amp, wave = BUMPS
    if not a <= s <= b:
        return 0.0
    env = math.sin(math.pi * (s - a) / (b - a))
    return amp * env * math.sin(2 * math.pi * (s - a) / wave)


STEP = 2.0
CURVE = catmull_rom(CONTROL, per_segment=40)
CENTRE, LENGTH = resample(CURVE, STEP), distances(CURVE)[-1]
PROFILE = [BASE_HEIGHT]
for k in range(1, len(CENTRE)):
    s = (k - 0.5) * STEP
    PROFILE.append(PROFILE[-1] + grade_at(s) * STEP)
PROFILE = [h + bump_at(k * STEP) for k, h in enumerate(PROFILE)]


def road_at(s):
    """Centre point (x, z), height and heading (degrees, 0 along +z, 90 along +x)."""
    return hhgen.road.road_at(CENTRE, PROFILE, STEP, s)


def ground_height(x, z):
    best = 1e18
    best_k = 0
    num = 0.0
    den = 0.0
    for k, (cx, cz) in enumerate(CENTRE):
        d2 = (x - cx) ** 2 + (z - cz) ** 2
        if d2 < best:
            best, best_k = d2, k
        w = 1.0 / (d2 + 400.0) ** 2
        num += PROFILE[k] * w
        den += w
    d = math.sqrt(best)
    # The nearest point on the two segments beside the nearest sample.
    road = PROFILE[best_k]
    for j in (best_k - 1, best_k):
        if 0 <= j < len(CENTRE) - 1:
            t, d2 = nearest_on_segment(x, z, CENTRE[j], CENTRE[j + 1])
            dj = math.sqrt(d2)
            if dj <= d + 1e-9:
                d = dj
                road = PROFILE[j] + (PROFILE[j + 1] - PROFILE[j]) * t
    open_ground = num / den + 1.6 * math.sin(x * 0.045 + 1.3) * math.cos(z * 0.038 - 0.4) + \
        0.8 * math.sin((x + z) * 0.021)
    w = 1.0 - smoothstep(ROAD_HALF_WIDTH, ROAD_HALF_WIDTH + BLEND_WIDTH, d)
    return max(0.2, road * w + open_ground * (1 - w))


def write_height_map(path):
    cell = TERRAIN_SIZE / (TERRAIN_RES - 1)
    values = []
    for iz in range(TERRAIN_RES):
        z = TERRAIN_CORNER[2] + iz * cell
        for ix in range(TERRAIN_RES):
            x = TERRAIN_CORNER[0] + ix * cell
            values.append(ground_height(x, z) / TERRAIN_HEIGHT)
    assert max(values) <= 1.0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(struct.pack("<%df" % len(values), *values))


def road_distance(x, z):
    """Metres from (x, z) to the road's centre line, and how far along the road that is."""
    best, best_s = 1e18, 0.0
    for j in range(len(CENTRE) - 1):
        t, d2 = nearest_on_segment(x, z, CENTRE[j], CENTRE[j + 1])
        if d2 < best:
            best, best_s = d2, (j + t) * STEP
    return math.sqrt(best), best_s


SWAMP_HALF_WIDTH = 10.0  # the swamp zone's half width across the road


def splat_weights(x, z):
    """Grass, dirt, rock and mud weights (0..1) at a point; the shader adds rock on slopes."""
    d, s = road_distance(x, z)
    dirt = 1.0 - smoothstep(ROAD_HALF_WIDTH - 1.0, ROAD_HALF_WIDTH + 2.5, d)
    # Mud over the swamp zone, with ragged edges that run out a few metres past it.
    ragged = 1.5 * math.sin(x * 0.7) * math.cos(z * 0.55)
    along = min(s - SWAMP_S[0], SWAMP_S[1] - s)
    mud = smoothstep(-3.0, 2.0, along + ragged) * \
        (1.0 - smoothstep(SWAMP_HALF_WIDTH - 2.0, SWAMP_HALF_WIDTH + 3.0, d + ragged))
    dirt *= 1.0 - mud
    grass = max(0.0, 1.0 - dirt - mud)
    return grass, dirt, 0.0, mud


def write_splat_map(path):
    """One texel per height sample, seen from above: +x to the right, +z up the image."""
    cell = TERRAIN_SIZE / (TERRAIN_RES - 1)
    rows = []
    for iz in reversed(range(TERRAIN_RES)):
        z = TERRAIN_CORNER[2] + iz * cell
        row = []
        for ix in range(TERRAIN_RES):
            x = TERRAIN_CORNER[0] + ix * cell
            row += [byte(w) for w in splat_weights(x, z)]
        rows.append(row)
    write_png(path, TERRAIN_RES, TERRAIN_RES, rows)


# --- the scene ----------------------------------------------------------------------------
# Whether the level's own components are in the scene; without them the course is ground,
# zones and path only.
LEVEL_PLAY = True
OBJECTIVE = ("Take the truck over the hill and through the swamp to the finish. "
             "Pick up fuel on the way.")


def on_road(s, lift):
    return pose(road_at(s), lift)


def trigger_box(size, *extra):
    return [comp("BoxCollider", isTrigger=True, size=size)] + list(extra)


def build_scene(night=False):
    """The course's scene; `night` the variant under the moon."""
    scene = Scene(rounded=True)
    obj = scene.obj

    def zone(id_, name, s, lift, size, *extra):
        pos, rot = on_road(s, lift)
        obj(id_, name, position=pos, rotation=rot,
            components=trigger_box(size, *(extra if LEVEL_PLAY else ())))

    obj("ground", "Terrain", position=TERRAIN_CORNER, components=[
        comp("TerrainCollider", resolution=TERRAIN_RES,
             size=[TERRAIN_SIZE, TERRAIN_HEIGHT, TERRAIN_SIZE],
             heightMap="terrain/TestCourse.f32"),
        comp("TerrainPaint", splatMap="terrain/TestCourse_splat.png", tiling=4)])
    # Anything that leaves the ground falls into this, under the whole course.
    obj("fall", "FallZone", position=[0, -25, 0], components=trigger_box(
        [900, 20, 900], *([comp("FallFailedMenuCollider", FailedMenu=ref("failedMenu"))]
                          if LEVEL_PLAY else [])))

    add_edge_walls(scene, (TERRAIN_CORNER[0], TERRAIN_CORNER[2]), TERRAIN_SIZE, TERRAIN_HEIGHT)
    if LEVEL_PLAY:
        add_edge_zones(scene, (TERRAIN_CORNER[0], TERRAIN_CORNER[2]), TERRAIN_SIZE,
                       TERRAIN_HEIGHT, ref("failedMenu"))

    pos, rot = on_road(SPAWN_S, 1.3)
    obj("spawn", "SpawnPoint", position=pos, rotation=rot)
    if LEVEL_PLAY:
        add_spawner(scene)

    for i, s in enumerate(COINS_S):
        zone("coin%d" % i, "Coin%d" % i, s, 1.5, [5, 3, 3],
             comp("AwardTrigger", itemType="CoinAward", awardScore=100, playAudio=True,
                  awardAudioSource=ref("coinSound", "AudioSource")))
    for i, s in enumerate(FUEL_S):
        zone("fuel%d" % i, "Fuel%d" % i, s, 1.5, [6, 3, 3],
             comp("AwardTrigger", itemType="FualAward", playAudio=True,
                  awardAudioSource=ref("fuelSound", "AudioSource")))
    zone("swamp", "Swamp", (SWAMP_S[0] + SWAMP_S[1]) / 2, 1.0,
         [20, 4, SWAMP_S[1] - SWAMP_S[0]], comp("SwampTrigger", brakeMultiplier=3, brakePower=100))
    zone("dropoff", "DropOff", DROP_OFF_S, 2.0, [16, 5, 10], comp("ItemTrigger"))
    zone("finish", "Finish", FINISH_S, 2.5, [18, 6, 10],
         comp("FinishTrigger", AwardedScore=4300))
    if LEVEL_PLAY:
        # A crate on the truck's bed at the start, worth its coins at the drop-off.
        x, z, h, heading = road_at(SPAWN_S)
        back = -1.6  # metres behind the truck's centre, over the bed
        yaw = math.radians(heading)
        obj("crate", "Crate", tag="Item",
            position=[x + back * math.sin(yaw), h + 1.3 + 1.1, z + back * math.cos(yaw)],
            rotation=[0, heading, 0], components=[
                comp("RigidBody", mass=150), comp("BoxCollider", size=[1.0, 1.0, 1.0]),
                comp("Item", score=250)])

    # The line the autopilot follows: a waypoint every 10 m, from the spawn to the finish.
    obj("path", "DrivePath", components=[comp("DrivePath", cruiseSpeed=13, cornerSpeed=7)])
    s = SPAWN_S
    i = 0
    while s <= FINISH_S + 12:
        pos, _ = on_road(s, 0.0)
        obj("wp%02d" % i, "Waypoint%02d" % i, parent="path", position=pos)
        s += 10
        i += 1

    camera = [comp("Camera", isMain=True, farClip=1000)]
    if LEVEL_PLAY:
        camera += [comp("SmoothFollow", distance=12, height=5, heightDamping=2,
                        offset=[0, 1.5, 0]),
                   # Only layer 8 (small props) is culled nearer; the ids left at 0 would
                   # give layer 0, the ground's, a distance of their own.
                   comp("CameraCulling", defaultDistance=800, LayerID1=8, LayerDistance1=250,
                        LayerID2=8, LayerDistance2=250, LayerID3=8, LayerDistance3=250,
                        LayerID4=8, LayerDistance4=250)]
    obj("camera", "Main Camera", tag="MainCamera", position=on_road(0, 6)[0], components=camera)
    pos, rot = on_road(SECOND_VIEW_S, 14)
    obj("view2", "HillView", position=pos, rotation=[20, rot[1], 0], active=False,
        components=[comp("Camera")])
    if LEVEL_PLAY:
        obj("cameras", "Cameras", components=[
            comp("CameraSwitch", cameras=[ref("camera"), ref("view2")])])
        obj("beacon", "Beacon", position=on_road(FINISH_S, 8)[0], components=[
            comp("Light", kind="Point", intensity=0, color="#FFA020", range=30),
            comp("RainLights", minTime=0.1, maxTime=2, rLight=ref("beacon", "Light"),
                 maxIntensity=2)])

    if night:
        # A faint blue moon high behind the start, a dark sky light and a thin night haze.
        obj("moon", "Moon", rotation=[55, 30, 0], components=[
            comp("Light", kind="Directional", intensity=0.12, color="#8FA8FF")])
        obj("night", "NightSky", components=[
            comp("SceneAmbient", color=[0.05, 0.06, 0.1, 1], intensity=1),
            comp("SceneFog", mode="Exponential", color=[0.02, 0.025, 0.05, 1], density=0.012)])

    if not LEVEL_PLAY:
        obj("hud", "HUD", components=[comp("ItemManager")])
        obj("ui", "UI", components=[comp("Pause", PauseMenu=ref("pauseMenu"),
                                         ScoreText=ref("pauseScore", "Label"))])
        obj("pauseMenu", "PauseMenu", parent="ui", active=False)
        obj("pauseScore", "PauseScore", parent="pauseMenu", components=[comp("Label", text="0")])
        return scene

    # The level's user interface: driving input, horn, pause, the HUD and the menus.
    add_level_ui(scene)
    add_level_menus(scene, OBJECTIVE)
    return scene


def describe():
    print("road length %.0f m, %d waypoints" % (LENGTH, len(CENTRE)))
    for s in (SPAWN_S, 340, 350, 400, 410, SWAMP_S[0], FINISH_S):
        x, z, h, heading = road_at(s)
        print("s=%4d at (%.1f, %.2f, %.1f) heading %.0f" % (s, x, h, z, heading))
    steepest = max(abs(PROFILE[k + 1] - PROFILE[k]) / STEP for k in range(len(PROFILE) - 1))
    print("steepest grade %.2f degrees" % math.degrees(math.atan(steepest)))


def main(argv=None):
    out = cli.parse(cli.parser(__file__, __doc__), argv).out
    describe()
    scenes, terrain = os.path.join(out, "scenes"), os.path.join(out, "terrain")
    build_scene().write(os.path.join(scenes, "TestCourse.json"))
    build_scene(night=True).write(os.path.join(scenes, "TestCourseNight.json"))
    write_height_map(os.path.join(terrain, "TestCourse.f32"))
    write_splat_map(os.path.join(terrain, "TestCourse_splat.png"))


if __name__ == "__main__":
    main()
