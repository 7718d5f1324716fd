#!/usr/bin/env python3
"""Writes the game's sixteen levels: FreeMode and Level1 to Level15.

For each level: its height map (OUT/terrain/NAME.png, 16-bit greyscale), its splat map
(OUT/terrain/NAME_splat.png: grass, dirt, rock, mud), its surface map
(OUT/terrain/NAME_surface.png: what the wheels roll on, see docs/surfaces.md), and its scene
(OUT/scenes/NAME.json) with the truck spawner, the level's content (coins, fuel, swamps,
drop-off, finish, fail zones), water, sun flares, light shafts, rain or night where the level
has them, the HUD and the level's menus (the look of tools/hhgen/level_look.py), the cameras,
the settings loader and the autopilot's path. Also the table of the levels (OUT/levels.json:
name, par seconds, objective kind, sky, road length) and the build list
(OUT/scenes/build.json). OUT is assets/ unless given; LEVEL names the levels to build
(every one unless given; the table and the build list are always written whole).

    python3 tools/make_levels.py [OUT] [LEVEL ...]

The ground comes from fixed seeds, so every run writes the same bytes.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
import level_terrain as lt  # noqa: E402
from hhgen import cli  # noqa: E402
from hhgen.edge_walls import add_edge_walls, add_edge_zones  # noqa: E402
from hhgen.lattice import hash_unit  # noqa: E402
from hhgen.level_look import look_of_level  # noqa: E402
from hhgen.level_hud import add_level_hud, add_orbit_drag  # noqa: E402
from hhgen.level_menus import add_level_menus  # noqa: E402
from hhgen.level_ui import add_level_ui  # noqa: E402
from hhgen.png import write_png  # noqa: E402
from hhgen.road import pose  # noqa: E402
from hhgen.scene import Scene, comp, ref  # noqa: E402
from hhgen.spawner import add_spawner  # noqa: E402
from level_content import every  # noqa: E402
from level_defs import LEVELS  # noqa: E402

LEVEL_IDS = 16  # "LevelID" 0 (free mode) to 15


# --- the scene ------------------------------------------------------------------------------
def on_road(course, s, lift):
    return pose(course.road_at(s), lift)


def sun_direction(pitch, yaw):
    """The direction a light of that rotation shines along (its forward)."""
    p, y = math.radians(pitch), math.radians(yaw)
    return (math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p))


def build_scene(level):
    c = level.course
    s = Scene(rounded=True)
    name = level.name
    size = c.size
    # The ground and its paint.
    s.obj("ground", "Terrain", position=[c.corner[0], 0, c.corner[1]], components=[
        comp("TerrainCollider", resolution=c.res, size=[size, c.height, size],
             heightMap="terrain/%s.png" % name),
        comp("TerrainPaint", splatMap="terrain/%s_splat.png" % name, tiling=4),
        comp("SurfaceMap", surface="grass", surfaceMap="terrain/%s_surface.png" % name)])

    # Light and sky.
    pitch, yaw = level.sun
    if level.sky == "night":
        s.obj("moon", "Moon", rotation=[55, yaw, 0], components=[
            comp("Light", kind="Directional", intensity=0.22, color="#8FA8FF")])
        s.obj("sky", "NightSky", components=[
            comp("SceneAmbient", color=[0.08, 0.09, 0.15, 1], intensity=1),
            comp("SceneFog", mode="Exponential", color=[0.02, 0.025, 0.05, 1], density=0.01)])
    elif level.sky == "rain":
        s.obj("sun", "Sun", rotation=[pitch, yaw, 0], components=[
            comp("Light", kind="Directional", intensity=0.55, color="#B8C4D0")])
        s.obj("sky", "Overcast", components=[
            comp("SceneAmbient", color=[0.32, 0.35, 0.4, 1], intensity=1),
            comp("SceneFog", mode="Exponential", color=[0.42, 0.45, 0.5, 1], density=0.006)])
    elif level.sky == "evening":
        s.obj("sun", "Sun", rotation=[pitch, yaw, 0], components=[
            comp("Light", kind="Directional", intensity=0.95, color="#FFC890")])
        s.obj("sky", "Haze", components=[
            comp("SceneAmbient", color=[0.42, 0.33, 0.3, 1], intensity=1),
            comp("SceneFog", mode="Exponential", color=[0.8, 0.6, 0.45, 1], density=0.003)])
    else:
        s.obj("sun", "Sun", rotation=[pitch, yaw, 0], components=[
            comp("Light", kind="Directional", intensity=1.0, color="#FFF4E0")])

    # Anything that leaves the ground falls into this, under the whole course.
    s.obj("fall", "FallZone", position=[0, -25, 0], components=[
        comp("BoxCollider", isTrigger=True, size=[size * 2, 20, size * 2]),
        comp("FallFailedMenuCollider", FailedMenu=ref("failedMenu"),
             cause="Fell off the road")])

    add_edge_walls(s, c.corner, size, c.height)
    if level.objective != "free":
        # Free mode roams to the walls; a level ends on the failure panel before them.
        add_edge_zones(s, c.corner, size, c.height, ref("failedMenu"))

    spawn_s = 8
    pos, rot = on_road(c, spawn_s, 1.3)
    s.obj("spawn", "SpawnPoint", position=pos, rotation=rot)
    add_spawner(s)

    # The level's content: what LevelLoader shows for the level chosen. Every level number
    # shows this level's own content, so the scene is whole whichever number is stored.
    s.obj("content", "LevelContent")
    s.obj("loader", "LevelLoader", components=[
        comp("LevelLoader", Levels=[ref("content")] * LEVEL_IDS)])

    def zone(id_, nm, at, lift, box, *extra):
        p, r = on_road(c, at, lift)
        s.obj(id_, nm, parent="content", position=p, rotation=r, components=[
            comp("BoxCollider", isTrigger=True, size=box)] + list(extra))

    # What the pickups, the drop-off and the finish look like.
    for id_, nm, color in [("coinMat", "CoinGold", [1.0, 0.78, 0.15, 1]),
                           ("fuelMat", "FuelCanRed", [0.8, 0.1, 0.08, 1]),
                           ("padMat", "DropOffPaint", [0.95, 0.8, 0.1, 1]),
                           ("postMat", "FinishPosts", [0.92, 0.92, 0.9, 1]),
                           ("bannerMat", "FinishBanner", [0.9, 0.35, 0.08, 1]),
                           ("crateMat", "CrateWood", [0.55, 0.36, 0.18, 1])]:
        s.obj(id_, nm, components=[comp("Material", color=color)])

    def model(id_, parent, mesh, material, position, scale, rotation=None):
        s.obj(id_, id_, parent=parent, position=position, rotation=rotation, scale=scale,
            layer=8, components=[comp("MeshRenderer", mesh="primitive:" + mesh,
                                      sharedMaterials=[ref(material, "Material")])])

    for i, at in enumerate(level.coins):
        zone("coin%d" % i, "Coin%d" % i, at, 1.5, [c.half_width * 2 - 2, 3, 3],
             comp("AwardTrigger", itemType="CoinAward", awardScore=level.coin_value,
                  playAudio=True, awardAudioSource=ref("coinSound", "AudioSource")))
        model("coin%dModel" % i, "coin%d" % i, "cylinder", "coinMat", [0, 0, 0],
              [1.1, 0.12, 1.1], rotation=[90, 0, 0])
    if level.objective == "free":
        # Off the track too: coins and fuel scattered over the open ground, from a fixed seed.
        cx, cz = c.corner
        for i in range(40):
            x = cx + 60 + hash_unit(i, 1, 77) * (c.size - 120)
            z = cz + 60 + hash_unit(i, 2, 77) * (c.size - 120)
            fuel = i % 5 == 4
            id_ = ("spread%dFuel" if fuel else "spread%dCoin") % i
            s.obj(id_, id_, parent="content", position=[x, c.height_at(x, z) + 1.5, z],
                components=[comp("BoxCollider", isTrigger=True, size=[3, 3, 3]),
                            comp("AwardTrigger", itemType="FualAward" if fuel else "CoinAward",
                                 awardScore=0 if fuel else level.coin_value, playAudio=True,
                                 awardAudioSource=ref("fuelSound" if fuel else "coinSound",
                                                      "AudioSource"))])
            if fuel:
                model(id_ + "Model", id_, "box", "fuelMat", [0, -0.6, 0], [0.7, 0.9, 0.4])
            else:
                model(id_ + "Model", id_, "cylinder", "coinMat", [0, 0, 0], [1.1, 0.12, 1.1],
                      rotation=[90, 0, 0])
    for i, at in enumerate(level.fuel):
        zone("fuel%d" % i, "Fuel%d" % i, at, 1.5, [c.half_width * 2, 3, 3],
             comp("AwardTrigger", itemType="FualAward", playAudio=True,
                  awardAudioSource=ref("fuelSound", "AudioSource")))
        model("fuel%dModel" % i, "fuel%d" % i, "box", "fuelMat", [0, -0.6, 0], [0.7, 0.9, 0.4])
    for i, (a, b) in enumerate(c.swamps):
        zone("swamp%d" % i, "Swamp%d" % i, (a + b) / 2, 1.0, [c.half_width * 2 + 6, 4, b - a],
             comp("SwampTrigger", brakeMultiplier=3, brakePower=100))
    cargo = level.objective == "cargo"
    if level.dropoff is not None:
        # The crate's delivery opens the finish line and moves the HUD on to the next task.
        switches = dict(turnOn=[ref("finishLine"), ref("taskFinish")],
                        turnOff=[ref("taskDeliver")]) if cargo else {}
        zone("dropoff", "DropOff", level.dropoff, 2.0, [c.half_width * 2 + 2, 5, 10],
             comp("ItemTrigger", **switches))
        model("dropoffPad", "dropoff", "box", "padMat", [0, -1.93, 0],
              [c.half_width * 2 - 1, 0.06, 8])
    finish_s = c.length - 20
    if level.objective != "free":
        finish_zone = [comp("BoxCollider", isTrigger=True, size=[c.half_width * 2 + 4, 6, 10]),
                       comp("FinishTrigger", AwardedScore=level.award)]
        p, r = on_road(c, finish_s, 2.5)
        if cargo:
            # The posts stand from the start; the line between them counts only once the
            # crate is delivered (the drop-off switches it on).
            s.obj("finish", "Finish", parent="content", position=p, rotation=r)
            s.obj("finishLine", "FinishLine", parent="finish", active=False,
                  components=finish_zone)
        else:
            s.obj("finish", "Finish", parent="content", position=p, rotation=r,
                  components=finish_zone)
        span = c.half_width + 1.5
        for k, side in enumerate((-1, 1)):
            model("finishPost%d" % k, "finish", "box", "postMat", [side * span, 0.5, 0],
                  [0.5, 6, 0.5])
        model("finishBanner", "finish", "box", "bannerMat", [0, 3.2, 0],
              [span * 2 + 0.5, 1.2, 0.3])
        s.obj("beacon", "Beacon", parent="content", position=on_road(c, finish_s, 8)[0],
            components=[comp("Light", kind="Point", intensity=0, color="#FFA020", range=30),
                        comp("RainLights", minTime=0.1, maxTime=2, rLight=ref("beacon", "Light"),
                             maxIntensity=2)])
    if level.objective == "trailer":
        # Whichever truck is chosen gets the trailer hitched behind it at the start.
        s.obj("tow", "TowHitch", parent="content", components=[comp("TowHitch")])
    if level.objective == "cargo":
        # A crate on the truck's bed at the start, worth its coins at the drop-off.
        x, z, h, heading = c.road_at(spawn_s)
        back = -1.6
        yaw_r = math.radians(heading)
        s.obj("crate", "Crate", tag="Item",
            position=[x + back * math.sin(yaw_r), h + 2.4, z + back * math.cos(yaw_r)],
            rotation=[0, heading, 0], components=[
                comp("RigidBody", mass=150), comp("BoxCollider", size=[1.0, 1.0, 1.0]),
                comp("Item", score=250), comp("MeshRenderer", mesh="primitive:box",
                                              sharedMaterials=[ref("crateMat", "Material")])])

    # Rivers: planar water over each, and deep water beside the ford fails the level.
    for i, r in enumerate(c.rivers):
        dx, dz = r["dir"]
        heading = math.degrees(math.atan2(dx, dz))
        length = 2 * lt.RIVER_REACH
        s.obj("waterMat%d" % i, "WaterMaterial%d" % i, components=[
            comp("Material", shader="Water", color=[0.08, 0.22, 0.26, 1])])
        s.obj("water%d" % i, "Water%d" % i, layer=4,
            position=[r["x"], r["water"], r["z"]], rotation=[0, heading, 0],
            scale=[(r["half"] * 2 + 6) / 10, 1, length / 10], components=[
                comp("MeshRenderer", mesh="primitive:plane",
                     sharedMaterials=[ref("waterMat%d" % i, "Material")]),
                comp("PlanarRealtimeReflection", m_TextureResolution=512),
                comp("UVScroller_water")])
        clear = c.half_width + c.blend * 0.6
        for side in (-1, 1):
            mid = side * (clear + (lt.RIVER_REACH - clear) / 2)
            s.obj("deep%d%s" % (i, "ab"[side > 0]), "DeepWater%d" % i, parent="content",
                position=[r["x"] + dx * mid, r["bed"] + 0.6, r["z"] + dz * mid],
                rotation=[0, heading, 0], components=[
                    comp("BoxCollider", isTrigger=True,
                         size=[r["half"] * 2 - 2, 1.2, lt.RIVER_REACH - clear]),
                    comp("FallFailedMenuCollider", FailedMenu=ref("failedMenu"),
                         cause="Drove into deep water")])

    # Night: the truck's headlights on whatever the night setting, lamps along the road.
    if level.sky == "night":
        for i, at in enumerate(every(40, c.length - 20, 90)):
            x, z, h, heading = c.road_at(at)
            yaw_r = math.radians(heading + 90)
            off = c.half_width + 1.5
            s.obj("lamp%d" % i, "RoadLamp%d" % i, parent="content",
                position=[x + off * math.sin(yaw_r), h + 6, z + off * math.cos(yaw_r)],
                components=[comp("Light", kind="Point", intensity=2.0, color="#FFD9A0",
                                 range=30)])

    # The autopilot's line: a waypoint every 10 m from the spawn to past the finish.
    s.obj("path", "DrivePath", components=[
        comp("DrivePath", cruiseSpeed=level.cruise, cornerSpeed=level.corner)])
    end = c.length - 4 if level.objective != "free" else c.length - 10
    for i, at in enumerate(every(spawn_s, end, 10)):
        s.obj("wp%03d" % i, "Waypoint%03d" % i, parent="path", position=on_road(c, at, 0)[0])

    # Cameras: the chase camera (turned round while backing, further out with a trailer),
    # the cab view and the orbit view; bloom for the settings.
    camera = [comp("Camera", isMain=True, farClip=1000),
              comp("ChaseAssist", follow=ref("camera", "SmoothFollow"),
                   reverseTarget=ref("reverseView")),
              comp("SmoothFollow", distance=12, height=5, heightDamping=2, offset=[0, 1.5, 0]),
              comp("CameraCulling", defaultDistance=900, LayerID1=8, LayerDistance1=250,
                   LayerID2=8, LayerDistance2=250, LayerID3=8, LayerDistance3=250,
                   LayerID4=8, LayerDistance4=250),
              comp("BloomEffect")]
    s.obj("camera", "Main Camera", tag="MainCamera", position=on_road(c, 0, 6)[0],
        components=camera)
    if level.sky == "rain":
        # The rain falls around the camera wherever it goes.
        s.obj("rain", "Rain", parent="camera", position=[0, 10, 8], rotation=[90, 0, 0],
            components=[comp("ParticleEmitter", emitting=True, rate=900, lifetime=1.1,
                             startSize=0.06, startSpeed=14, shape="Box", boxSize=[40, 40, 1],
                             angle=3, startColor=[0.75, 0.8, 0.9, 0.55],
                             endColor=[0.75, 0.8, 0.9, 0.3], endSize=1, gravity=1)])
        s.obj("lightning", "Lightning", rotation=[60, level.sun[1] + 180, 0], components=[
            comp("Light", kind="Directional", intensity=0, color="#DDE6FF"),
            comp("RainLights", minTime=0.08, maxTime=7, rLight=ref("lightning", "Light"),
                 maxIntensity=1.6)])
    s.obj("reverseView", "ReverseView", position=pos, rotation=[0, rot[1] + 180, 0])
    s.obj("view2", "CabView", position=pos, rotation=rot, active=False,
        components=[comp("Camera", farClip=1000, nearClip=0.1), comp("CabCamera")])
    s.obj("view3", "OrbitView", position=pos, active=False,
        components=[comp("Camera", farClip=1000),
                    comp("OrbitCamera", dragSurface=ref("orbitDrag"))])
    s.obj("cameras", "Cameras", components=[
        comp("CameraSwitch", cameras=[ref("camera"), ref("view2"), ref("view3")])])

    # Flares at the sun: a flare that faces the view, its glow, and a halo the camera
    # switch points at the active view.
    if level.sky != "night":
        d = sun_direction(pitch, yaw)
        cx, cz, ch, _ = c.road_at(c.length / 2)
        # Within the view distance the settings give the camera (500 m) from the middle of
        # the road, where it is seen.
        far = 400
        at = [cx - d[0] * far, ch - d[1] * far, cz - d[2] * far]
        s.obj("flareMat", "FlareMaterial", components=[
            comp("Material", shader="Flare", renderQueue=3000, tintColor=[1, 0.85, 0.55, 1])])
        s.obj("haloMat", "HaloMaterial", components=[
            comp("Material", shader="Flare", renderQueue=3000, tintColor=[1, 0.7, 0.4, 0.6])])
        s.obj("sunFlare", "SunFlare", position=at, scale=[36, 36, 1],
            components=[comp("MeshRenderer", mesh="primitive:quad",
                             sharedMaterials=[ref("flareMat", "Material")]),
                        comp("SimpleFlare", multiplier=0)])
        s.obj("sunGlow", "SunGlow", parent="sunFlare", position=[0, 0, -0.01],
            scale=[1.6, 1.6, 1], components=[
                comp("MeshRenderer", mesh="primitive:quad",
                     sharedMaterials=[ref("haloMat", "Material")]),
                comp("CenterLensFlare")])
        # The halo turns to face the view the camera switch gives it; a quad shows its face
        # along -z, so it is mirrored to show it towards what it looks at.
        near = [cx - d[0] * (far - 20), ch - d[1] * (far - 20), cz - d[2] * (far - 20)]
        s.obj("sunHalo", "SunHalo", tag="Flare", position=near, scale=[90, 90, -1],
            components=[comp("MeshRenderer", mesh="primitive:quad",
                             sharedMaterials=[ref("haloMat", "Material")]),
                        comp("FlareLookAt")])
    # Light shafts, where the level has a wood or a gorge for them.
    if level.shafts:
        s.obj("shaftMat", "ShaftMaterial", components=[
            comp("Material", shader="Flare", renderQueue=3000, tintColor=[1, 0.95, 0.8, 0])])
        ids = []
        for i, at in enumerate(level.shafts):
            x, z, h, heading = c.road_at(at)
            yaw_r = math.radians(heading + 90)
            off = c.half_width + 10
            s.obj("shaft%d" % i, "LightShaft%d" % i,
                position=[x + off * math.sin(yaw_r), h + 14, z + off * math.cos(yaw_r)],
                rotation=[0, heading, 25], scale=[7, 30, 1], components=[
                    comp("MeshRenderer", mesh="primitive:quad",
                         sharedMaterials=[ref("shaftMat", "Material")]),
                    comp("LightShaft", startDistance=60, fadeSpeed=1.5,
                         manager=ref("lights", "LightManager"))])
            ids.append(ref("shaft%d" % i, "LightShaft"))
        s.obj("lights", "LightManager", components=[comp("LightManager", lighShaft=ids)])

    # The level's user interface, its HUD and menus, as the test course has them.
    add_level_ui(s)
    tasks = [("taskDeliver", "TaskDeliver", "Deliver the crate to the drop-off", True),
             ("taskFinish", "TaskFinish", "Crate delivered: drive to the finish", False)]
    add_level_menus(s, level.text, tasks if cargo else ())
    add_level_hud(s, level.par if level.objective != "free" else 0,
                  "finish" if level.objective != "free" else None)
    add_orbit_drag(s)

    # The settings the player chose, applied when the level starts.
    s.obj("fog", "Fog", position=[0, 2, 0], components=[
        comp("ParticleEmitter", emitting=True, rate=30, lifetime=8, startSize=6, startSpeed=0.3)])
    # The level's overlay object, hidden unless "Overlay" reads 3; the frame-time overlay
    # is its own object, which only the "ShowFPS" option switches.
    s.obj("overlay", "Overlay", parent="ui")
    s.obj("frameTime", "FrameTime", parent="ui", components=[comp("FPS")])
    s.obj("settingsLoader", "SettingsLoader", components=[comp(
        "SettingsLoader", AmbiantSound=ref("ambient", "AudioSource"), overlay=ref("overlay"),
        mainCamera=ref("camera", "Camera"), fogParticle=ref("fog"))])
    add_night_look(s, level)
    look_of_level(s)
    return s


def add_night_look(s, level):
    """The level by night: set at night, or under the moon when the player chose night (the
    sun, its sky, flares and shafts give way to a faint moon and a dark sky), the truck's
    headlights on either way."""
    if level.sky == "night":
        s.obj("nightLook", "NightLook", components=[comp("NightLook", alwaysNight=True)])
        return
    s.obj("nightSky", "NightSky", active=False)
    s.obj("nightMoon", "Moon", parent="nightSky", rotation=[55, level.sun[1], 0], components=[
        comp("Light", kind="Directional", intensity=0.22, color="#8FA8FF")])
    s.obj("nightAir", "NightAir", parent="nightSky", components=[
        comp("SceneAmbient", color=[0.08, 0.09, 0.15, 1], intensity=1),
        comp("SceneFog", mode="Exponential", color=[0.02, 0.025, 0.05, 1], density=0.01)])
    ids = s.by_id()
    day = [ref(i) for i in ["sun", "sky", "sunFlare", "sunHalo"] if i in ids]
    day += [ref(i) for i in sorted(ids) if i.startswith("shaft") and i[5:].isdigit()]
    s.obj("nightLook", "NightLook", components=[
        comp("NightLook", dayObjects=day, nightObjects=[ref("nightSky")])])


def main(argv=None):
    p = cli.parser(__file__, __doc__)
    p.add_argument("levels", metavar="LEVEL", nargs="*",
                   help="a level to build (%s to %s); every one if none is given" % (
                       LEVELS[0].name, LEVELS[-1].name))
    args = cli.parse(p, argv)
    names = [level.name for level in LEVELS]
    if args.out in names and not os.path.isdir(args.out):
        p.error("OUT comes before the levels: python3 tools/make_levels.py assets %s" %
                " ".join([args.out] + args.levels))
    unknown = [n for n in args.levels if n not in names]
    if unknown:
        p.error("no level %s (the levels: %s)" % (", ".join(unknown), " ".join(names)))
    out = args.out
    scenes, terrain = os.path.join(out, "scenes"), os.path.join(out, "terrain")
    only = set(args.levels)
    table = []
    for level in LEVELS:
        table.append({"name": level.name, "par": level.par, "objective": level.objective,
                      "sky": level.sky, "length": round(level.course.length)})
        if only and level.name not in only:
            continue
        c = level.course
        c.build()
        write_png(os.path.join(terrain, level.name + ".png"), c.res, c.res, c.height_rows(),
                  channels=1, depth=16)
        write_png(os.path.join(terrain, level.name + "_splat.png"), c.res, c.res,
                  c.splat_rows())
        write_png(os.path.join(terrain, level.name + "_surface.png"), c.res, c.res,
                  c.surface_rows(), channels=1)
        build_scene(level).write(os.path.join(scenes, level.name + ".json"))
        print("%-9s %5.0f m of road, steepest %4.1f %%, ground %d^2 of %.1f m" % (
            level.name, c.length, c.steepest() * 100, c.res, c.cell))
    os.makedirs(scenes, exist_ok=True)
    with open(os.path.join(out, "levels.json"), "w") as f:
        f.write("{\"levels\": [\n" + ",\n".join("  " + json.dumps(t) for t in table) + "\n]}\n")
    with open(os.path.join(scenes, "build.json"), "w") as f:
        names = ["Splash", "MainMenu"] + names + ["TestCourse"]
        f.write(json.dumps({"scenes": names}) + "\n")


if __name__ == "__main__":
    main()
