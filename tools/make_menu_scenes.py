#!/usr/bin/env python3
"""Writes the main menu (assets/scenes/MainMenu.json) and the look of a level's HUD and
panels (`look_of_level`, which tools/make_levels.py applies to every level). Run from
anywhere: python3 tools/make_menu_scenes.py

The menu: the mode choice (free mode, levels), the level list with its locks, the garage
(truck stand, lock, buy, shop and loading panels, eight paints, the upgrade panel), the
settings, the control-scheme choice and the advertising buttons. Each panel is a scene
object shown and hidden by the buttons' bindings; every button is named after what it does,
so that a script can click through the menu (`--ui F:click:NAME`).
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL_COUNT = 15
# Garage order: the level spawner's "TruckID" numbers index the same list.
TRUCKS = ["Hauler", "Tipper", "HaulerTrailer", "HeavyHauler"]
TRUCK_PRICES = [0, 800, 1200, 2500]
# Coins for the next level of each kind, by the current level (0 to 9).
ENGINE_PRICES = [150, 800, 1100, 1500, 2000, 2500, 3100, 3800, 4600, 5500]
SPEED_PRICES = [400, 700, 1000, 1400, 1800, 2300, 2900, 3600, 4400, 5300]
# Coins a completed rewarded video pays.
REWARD = 500
# Where the More Games button takes the player (MainUtility.OpenURL, a new tab in a browser).
MORE_GAMES_URL = "https://hillhaul.example/games"
FUEL_PRICES = [300, 500, 800, 1100, 1500, 1900, 2400, 3000, 3700, 4500]
# Same list as the trucks' ColorLoader palette (tools/make_trucks.py).
PAINTS = [[0.55, 0.06, 0.06, 1], [0.9, 0.5, 0.05, 1], [0.95, 0.8, 0.1, 1], [0.15, 0.45, 0.15, 1],
          [0.1, 0.3, 0.7, 1], [0.9, 0.9, 0.9, 1], [0.12, 0.12, 0.12, 1], [0.45, 0.2, 0.55, 1]]


class Scene:
    def __init__(self):
        self.objects = []

    def obj(self, id_, name, parent=None, components=(), active=True, **extra):
        o = {"id": id_, "name": name}
        if not active:
            o["active"] = False
        if parent:
            o["parent"] = parent
        o.update(extra)
        o["components"] = list(components)
        self.objects.append(o)
        return o

    def write(self, name):
        path = os.path.join(ROOT, "assets", "scenes", name + ".json")
        lines = ",\n".join("    " + json.dumps(o) for o in self.objects)
        with open(path, "w") as f:
            f.write("{\n  \"objects\": [\n" + lines + "\n  ]\n}\n")


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(id_, component=None):
    return {"object": id_, "component": component} if component else {"object": id_}


def call(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def label(text=""):
    return comp("Label", text=text) if text else comp("Label")


def button(*bindings):
    """A button that clicks (the menu's click sound) before it calls its operations."""
    return comp("Button", onClick=[call("click", "MenuClick", "Play")] + list(bindings))


def show(target):
    return call("utility", "MainUtility", "SetTrue", target)


def hide(target):
    return call("utility", "MainUtility", "SetFalse", target)


PANELS = {"modes", "levels", "list", "garage", "shop", "paints", "upgradePanel", "settings",
          "controls", "loading"}
ELEMENTS = {"Button", "Toggle", "Slider", "Label", "Image"}
CELL, GAP, MARGIN = (200, 60), (20, 10), 20


# --- the look: where the elements sit, what the buttons say, their colours --------------
ORANGE, BLUE, GREEN, RED, GREY = ([0.86, 0.45, 0.1, 1], [0.18, 0.36, 0.62, 1],
                                  [0.2, 0.55, 0.25, 1], [0.7, 0.2, 0.16, 1], [0.3, 0.32, 0.36, 1])
BACKDROP = [0.04, 0.06, 0.09, 0.86]
WHITE, GOLD = [1, 1, 1, 1], [1, 0.84, 0.25, 1]


def at(anchor, x, y, w, h):
    """A rectangle w x h whose middle sits (x, y) pixels from an anchor point of its parent."""
    return comp("UiRect", anchorMin=list(anchor), anchorMax=list(anchor),
                offsetMin=[x - w / 2, y - h / 2], offsetMax=[x + w / 2, y + h / 2])


def fill(left=0, bottom=0, right=0, top=0):
    """A rectangle filling its parent, inset by the given pixels."""
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[left, bottom],
                offsetMax=[-right, -top])


def text(content, size=24, color=WHITE, bold=False, alignment=None):
    fields = {"text": content, "fontSize": size, "color": color}
    if bold:
        fields["fontStyle"] = "Bold"
    if alignment:
        fields["alignment"] = alignment
    return comp("Label", **fields)


def image(color, sprite=None):
    return comp("Image", color=color, sprite=sprite) if sprite else comp("Image", color=color)


def style(s, places, captions, faces, labels, backdrops):
    """Gives the objects their rectangles (`places`), the buttons their face colour and a
    caption child, the labels their size and colour, the popups a backdrop. Elements with no
    place of their own fall back to the grid of `lay_out`."""
    by_id = {o["id"]: o for o in s.objects}
    for id_, rect in places.items():
        o = by_id[id_]
        o["components"] = [c for c in o["components"] if c["type"] != "UiRect"]
        o["components"].insert(0, rect)
    for id_, color in backdrops.items():
        by_id[id_]["components"].insert(1, image(color))
    for id_, (size, color, bold, alignment) in labels.items():
        for c in by_id[id_]["components"]:
            if c["type"] == "Label":
                c["fields"] = dict(c.get("fields", {}), fontSize=size, color=color)
                if bold:
                    c["fields"]["fontStyle"] = "Bold"
                if alignment:
                    c["fields"]["alignment"] = alignment
    for o in list(s.objects):
        types = [c["type"] for c in o["components"]]
        if "Button" not in types:
            continue
        if "Image" not in types:
            o["components"].insert(1, image(faces.get(o["id"], BLUE)))
        caption = captions.get(o["id"])
        if caption:
            content, size = caption if isinstance(caption, tuple) else (caption, 26)
            s.obj(o["id"] + "_text", o["name"] + "Text", parent=o["id"],
                  components=[fill(8, 4, 8, 4), text(content, size, WHITE, True)])


def png(path, size, pixel, height=None):
    """Writes a size x size (or size x height) RGBA picture; `pixel(x, y)` gives each pixel's
    0..1 channels, y from the top."""
    height = height or size
    rows = b""
    for y in range(height):
        row = bytearray([0])
        for x in range(size):
            row += bytes(max(0, min(255, round(v * 255))) for v in pixel(x + 0.5, y + 0.5))
        rows += bytes(row)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    head = struct.pack(">IIBBBBB", size, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def cover(d):
    """Edge softening: 1 inside a shape (d < 0) to 0 one pixel outside."""
    return max(0.0, min(1.0, 0.5 - d))


def box_distance(x, y, cx, cy, hw, hh, r=0):
    """Signed distance from (x, y) to a box of half size hw x hh about (cx, cy), corners
    rounded by r: negative inside."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment_distance(x, y, ax, ay, bx, by, width):
    """Signed distance to a stroke of the given width from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2


def over(top, below):
    """`top` (r, g, b, a) laid over `below`."""
    a = top[3] + below[3] * (1 - top[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * top[3] + below[i] * below[3] * (1 - top[3])) / a
                 for i in range(3)) + (a,)


def round_control(symbol, plate=(0.08, 0.09, 0.11), lit=False):
    """A round button of the on-screen controls: a see-through dark disc with a light rim and
    a white symbol (`symbol(x, y)` gives its signed distance on a 128 px square); a lit one
    is an orange disc with a dark symbol."""
    def pixel(x, y):
        r = math.hypot(x - 64, y - 64)
        face = (0.95, 0.55, 0.12) if lit else plate
        disc = (face[0], face[1], face[2], cover(r - 60) * (0.85 if lit else 0.5))
        rim = (1, 1, 1, cover(abs(r - 58) - 2.5) * 0.8)
        ink = (0.1, 0.08, 0.05) if lit else (1, 1, 1)
        mark = (ink[0], ink[1], ink[2], cover(symbol(x, y)) * 0.95)
        return over(mark, over(rim, disc))
    return pixel


def letter_r(x, y):
    """An upright "R": a stem, a bowl (half ring) and a leg."""
    stem = segment_distance(x, y, 48, 36, 48, 92, 12)
    bowl = (abs(math.hypot(x - 62, y - 50) - 14) - 6 if x >= 62 else
            min(segment_distance(x, y, 48, 36, 62, 36, 12), segment_distance(x, y, 48, 64, 62, 64, 12)))
    leg = segment_distance(x, y, 60, 64, 80, 92, 12)
    return min(stem, bowl, leg)


def pictures():
    """The padlock of locked levels and trucks, the on-screen steering wheel and the other
    on-screen controls of a level: the pedals, the arrows and the round side buttons."""
    def lock(x, y):
        # A body (rounded box) and a shackle (half ring) above it.
        bx, by = abs(x - 32) - 19, abs(y - 42) - 14
        body = math.hypot(max(bx, 0), max(by, 0)) + min(max(bx, by), 0) - 3
        ring = abs(math.hypot(x - 32, y - 26) - 13) - 4 if y < 30 else abs(abs(x - 32) - 13) - 4
        keyhole = math.hypot(x - 32, y - 40) - 4
        a = max(cover(body), cover(ring) if y < 34 else 0)
        dark = cover(keyhole) if cover(body) > 0 else 0
        shade = 0.25 if dark else 0.95
        return (shade, shade * 0.92, shade * 0.7, a)
    png(os.path.join(ROOT, "assets", "ui", "lock.png"), 64, lock)

    def wheel(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        rim = abs(r - 52) - 9
        hub = r - 14
        angle = math.atan2(dy, dx)
        spoke = min(abs(math.sin(angle - a)) * r for a in (math.pi / 2, math.pi / 2 + 2.094,
                                                        math.pi / 2 - 2.094)
                    if math.cos(angle - a) > 0) - 6 if r < 50 else 99
        a = max(cover(rim), cover(hub), cover(spoke))
        return (0.12, 0.13, 0.15, a * 0.85)
    png(os.path.join(ROOT, "assets", "ui", "wheel.png"), 128, wheel)

    ui = os.path.join(ROOT, "assets", "ui")

    def pedal(width, ribs):
        """A pedal plate (width x 160 px): a light rounded plate, dark grooves across it, and
        a darker hinge bar at its foot; the scene tints it."""
        def pixel(x, y):
            plate = box_distance(x, y, width / 2, 76, width / 2 - 5, 70, 16)
            hinge = box_distance(x, y, width / 2, 152, width / 2 - 22, 5, 4)
            groove = min(box_distance(x, y, width / 2, 34 + k * (84 / (ribs - 1)), width / 2 - 20,
                                      3.5, 3.5) for k in range(ribs))
            base = (0.92, 0.93, 0.95, cover(plate) * 0.72)
            edge = (0.2, 0.22, 0.25, cover(abs(plate + 2) - 2) * 0.8)
            lines = (0.25, 0.27, 0.3, cover(groove) * 0.8 * cover(plate))
            foot = (0.3, 0.32, 0.35, cover(hinge) * 0.8)
            return over(foot, over(lines, over(edge, base)))
        return pixel
    png(os.path.join(ui, "throttle.png"), 96, pedal(96, 6), 160)
    png(os.path.join(ui, "brake.png"), 128, pedal(128, 4), 160)

    def arrow(direction):
        def symbol(x, y):
            tip, back = 64 + direction * 24, 64 - direction * 18
            # A triangle: the back edge and the two slanted edges.
            u = (x - back) * direction
            return max(-u, max(abs(y - 64) - 30 * (1 - u / 42), u - 42) * 0.8)
        return round_control(symbol)
    png(os.path.join(ui, "arrow_left.png"), 128, arrow(-1))
    png(os.path.join(ui, "arrow_right.png"), 128, arrow(1))

    png(os.path.join(ui, "reverse_off.png"), 128, round_control(letter_r))
    png(os.path.join(ui, "reverse_on.png"), 128, round_control(letter_r, lit=True))

    def horn(x, y):
        # A trumpet: a short neck on the left, a bell widening to the right, and two sound
        # arcs in front of it.
        neck = box_distance(x, y, 40, 64, 9, 8, 2)
        bell = max(x - 76, 46 - x, abs(y - 64) - 8 - (x - 46) * 0.55)
        waves = min(abs(math.hypot(x - 70, y - 64) - r) - 2.5 for r in (18, 28)) \
            if x > 84 and abs(y - 64) < (x - 70) * 0.9 else 99
        return min(neck, bell, waves)
    png(os.path.join(ui, "horn.png"), 128, round_control(horn))

    def camera(x, y):
        body = box_distance(x, y, 64, 68, 30, 20, 6)
        bump = box_distance(x, y, 52, 45, 9, 5, 2)
        lens = abs(math.hypot(x - 66, y - 68) - 11) - 4
        hole = math.hypot(x - 66, y - 68) - 15
        return min(max(body, -hole), lens, bump)
    png(os.path.join(ui, "camera.png"), 128, round_control(camera))

    def pause(x, y):
        return min(box_distance(x, y, 52, 64, 7, 24, 2), box_distance(x, y, 76, 64, 7, 24, 2))
    png(os.path.join(ui, "pause.png"), 128, round_control(pause))


def lay_out(s):
    """Panels fill their parent; the elements of each panel sit in rows of five cells from
    its top-left corner, in the order they are listed; a button's picture covers it."""
    by_id = {o["id"]: o for o in s.objects}
    placed = {}
    for o in s.objects:
        types = {c["type"] for c in o["components"]}
        parent = o.get("parent")
        if o["id"] in PANELS and not (types & ELEMENTS):
            rect = comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 0],
                        offsetMax=[0, 0])
        elif types & ELEMENTS and parent and "Button" in {
                c["type"] for c in by_id[parent]["components"]}:
            rect = comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 0],
                        offsetMax=[0, 0])
        elif types & ELEMENTS or o["id"] in PANELS:
            i = placed.get(parent, 0)
            placed[parent] = i + 1
            x = MARGIN + (i % 5) * (CELL[0] + GAP[0])
            top = -(MARGIN + (i // 5) * (CELL[1] + GAP[1]))
            rect = comp("UiRect", anchorMin=[0, 1], anchorMax=[0, 1],
                        offsetMin=[x, top - CELL[1]], offsetMax=[x + CELL[0], top])
        else:
            continue
        o["components"].insert(0, rect)


def main_menu():
    s = Scene()
    s.obj("camera", "Main Camera", tag="MainCamera", position=[0, 1.5, -10],
          components=[comp("Camera", isMain=True, farClip=1000)])
    s.obj("utility", "MainUtility", components=[
        comp("MainUtility", startingScore=1400, xResolution=1280, yResolution=720)])
    s.obj("click", "Click", components=[
        comp("AudioSource", clip="sounds/ui_click.wav", playOnAwake=False, ignoresTimeScale=True),
        comp("MenuClick", source=ref("click", "AudioSource"))])
    s.obj("loading", "Loading", active=False, components=[label("Loading...")])
    s.obj("menu", "Menu", components=[comp("MainMenu", Loading=ref("loading"))])
    s.obj("ads", "Ads", components=[comp("VantoAdsManager"), comp("VantoAdManager_MainMenu"),
                                    comp("VantoRewardedVideoAds")])

    # The first screen: the mode choice and the doors to the settings and controls.
    s.obj("modes", "Modes", components=[comp("SelectionMenu")])
    s.obj("free", "FreeModeButton", parent="modes", components=[button(
        call("modes", "SelectionMenu", "SelectMode", 0), hide("modes"), show("garage"))])
    s.obj("levelsBtn", "LevelsButton", parent="modes", components=[button(
        call("modes", "SelectionMenu", "SelectMode", 1), hide("modes"), show("levels"))])
    s.obj("settingsBtn", "SettingsButton", parent="modes", components=[button(
        show("settings"))])
    s.obj("controlsBtn", "ControlsButton", parent="modes", components=[button(
        show("controls"))])
    s.obj("freeCoins", "FreeCoinsButton", parent="modes", components=[button(
        call("ads", "VantoAdsManager", "ShowRewardedAd", REWARD))])
    s.obj("videoBtn", "WatchVideoButton", parent="modes", components=[button(
        call("ads", "VantoRewardedVideoAds", "ShowRewardedAd"))])
    s.obj("adBtn", "MoreGamesButton", parent="modes", components=[button(
        call("ads", "VantoAdManager_MainMenu", "showVantoVideoAd"),
        call("utility", "MainUtility", "OpenURL", MORE_GAMES_URL))])
    s.obj("exit", "ExitButton", parent="modes", components=[button(
        call("menu", "MainMenu", "Exit"))])

    # The level list: button i opens once i levels are cleared; its lock picture goes then.
    s.obj("levels", "LevelSelection", active=False)
    s.obj("coins", "Coins", parent="levels", components=[label()])
    s.obj("night", "NightMode", parent="levels", components=[comp(
        "Toggle", onValueChanged=[call("select", "LevelSelect", "SetNightMode")])])
    s.obj("levelsBack", "LevelsBackButton", parent="levels", components=[button(
        hide("levels"), show("modes"))])
    s.obj("list", "Levels", parent="levels", components=[comp("level_script")])
    locks = []
    for n in range(1, LEVEL_COUNT + 1):
        s.obj(f"btn{n}", f"Level{n}Button", parent="list", components=[button(
            call("select", "LevelSelect", "SetLevelID", n),
            call("select", "LevelSelect", "SelectLevel", n))])
        s.obj(f"pic{n}", "Lock", parent=f"btn{n}", components=[comp("Image")])
        s.obj(f"lock{n}", f"Lock{n}", parent="levels", components=[comp(
            "lockimage", lockimg=ref(f"pic{n}"), button=ref(f"btn{n}", "Button"))])
        locks.append(ref(f"lock{n}"))
    s.obj("select", "LevelSelect", components=[comp(
        "LevelSelect", Locks=locks, TotalCoins=ref("coins", "Label"),
        LevelSelectMenu=ref("levels"), CarSelectMenu=ref("garage"),
        nightMode=ref("night", "Toggle"))])

    # The garage: one truck on the stand at a time.
    s.obj("garage", "TruckSelection", active=False)
    s.obj("stand", "Stand", parent="garage", position=[0, 0.6, 0], rotation=[0, 150, 0])
    # The floor the truck on the stand rests on (without it the truck falls out of view).
    s.obj("standMat", "StandPaint", parent="garage",
          components=[comp("Material", color=[0.32, 0.33, 0.36, 1])])
    s.obj("standFloor", "StandFloor", parent="garage", position=[0, -0.75, 0],
          components=[comp("BoxCollider", size=[16, 0.5, 16])])
    s.obj("standTop", "StandTop", parent="standFloor", scale=[16, 0.5, 16], components=[
        comp("MeshRenderer", mesh="primitive:box", sharedMaterials=[ref("standMat", "Material")])])
    s.obj("truckLock", "TruckLock", parent="garage", components=[comp("Image")])
    s.obj("price", "Price", parent="garage", components=[label()])
    s.obj("garageCoins", "GarageCoins", parent="garage", components=[label()])
    s.obj("shop", "Shop", parent="garage", active=False, components=[label("Not enough coins")])
    s.obj("shopClose", "ShopCloseButton", parent="shop", components=[button(hide("shop"))])
    s.obj("shopCoins", "ShopFreeCoinsButton", parent="shop", components=[button(
        call("ads", "VantoAdsManager", "ShowRewardedAd", REWARD))])
    s.obj("buy", "BuyButton", parent="garage", components=[button(
        call("stand_ctl", "VehicleSelect", "BuyVehicle"))])
    s.obj("next", "NextButton", parent="garage", components=[button(
        call("stand_ctl", "VehicleSelect", "NextVehicle"),
        call("upgrades", "UpgradeSystem", "LoadUpgrade"))])
    s.obj("prev", "PrevButton", parent="garage", components=[button(
        call("stand_ctl", "VehicleSelect", "PrevVehicle"),
        call("upgrades", "UpgradeSystem", "LoadUpgrade"))])
    s.obj("play", "PlayButton", parent="garage", components=[button(
        call("stand_ctl", "VehicleSelect", "SelectVehicle"))])
    s.obj("garageBack", "GarageBackButton", parent="garage", components=[button(
        hide("garage"), show("modes"))])
    s.obj("stand_ctl", "Garage", parent="garage", components=[comp(
        "VehicleSelect", vehicles=TRUCKS, point=ref("stand"), Values=TRUCK_PRICES,
        Lock=ref("truckLock"), Shop=ref("shop"), Buy=ref("buy"),
        TotalScore=ref("garageCoins", "Label"), VehicleValue=ref("price", "Label"),
        Loading=ref("loading"))])
    s.obj("paints", "Paints", parent="garage", components=[comp("ColorPicker", Colors=PAINTS)])
    for i in range(len(PAINTS)):
        s.obj(f"paint{i}", f"Paint{i}Button", parent="paints", components=[button(
            call("paints", "ColorPicker", "SetColor", i))])

    # The upgrade panel: the seller sits on the garage so that the stand's buttons reach it
    # while the panel is closed.
    s.obj("upgradeBtn", "UpgradeButton", parent="garage", components=[button(
        call("upgrades", "UpgradeSystem", "LoadUpgrade"),
        call("upgrades", "UpgradeSystem", "ToggleUpgradeMenu", "upgradePanel"))])
    s.obj("upgradePanel", "UpgradePanel", parent="garage", active=False)
    for id_, name in [("engTxt", "EngineLevel"), ("spdTxt", "SpeedLevel"), ("fueTxt", "FuelLevel"),
                      ("engP", "EnginePrice"), ("spdP", "SpeedPrice"), ("fueP", "FuelPrice"),
                      ("upCoins", "UpgradeCoins")]:
        s.obj(id_, name, parent="upgradePanel", components=[label()])
    for kind in ("Engine", "Speed", "Fuel"):
        s.obj(f"up{kind}", f"{kind}UpgradeButton", parent="upgradePanel", components=[button(
            call("upgrades", "UpgradeSystem", f"{kind}Upgrade"))])
    s.obj("upClose", "UpgradeCloseButton", parent="upgradePanel", components=[button(
        hide("upgradePanel"))])
    s.obj("upgrades", "Upgrades", parent="garage", components=[comp(
        "UpgradeSystem", maxUpgradeLevel=10, ScoreTXT=ref("upCoins", "Label"),
        EngineTXT=ref("engTxt", "Label"), SpeedTXT=ref("spdTxt", "Label"),
        FuelTXT=ref("fueTxt", "Label"), enginePrice=ENGINE_PRICES, speedPrice=SPEED_PRICES,
        fuelPrice=FUEL_PRICES, enginePriceText=ref("engP", "Label"),
        speedPriceText=ref("spdP", "Label"), fuelPriceText=ref("fueP", "Label"),
        Shop=ref("shop"))])

    # The settings: quality and resolution buttons, the view distance, on/off buttons.
    s.obj("settings", "SettingsMenu", active=False)
    s.obj("quality", "QualityState", parent="settings", components=[label()])
    s.obj("resolution", "ResolutionState", parent="settings", components=[label()])
    s.obj("view", "ViewDistance", parent="settings", components=[comp(
        "Slider", minValue=100, maxValue=1000, wholeNumbers=True,
        onValueChanged=[call("settingsCtl", "Settings", "SaveViewDistance")])])
    for level, name in [(0, "Fastest"), (3, "Good"), (5, "Fantastic")]:
        s.obj(f"q{level}", f"Quality{name}Button", parent="settings", components=[button(
            call("settingsCtl", "Settings", "SetQualityLevel", level))])
    for height in (506, 720, 1080):
        s.obj(f"r{height}", f"Resolution{height}Button", parent="settings", components=[button(
            call("settingsCtl", "Settings", "SetResolution", height))])
    toggles = {}
    for option, field, operation in [("AmbientSound", "AmbientSound", "Set_AmbientSound"),
                                     ("ShowFPS", "ShowFPS", "SetFPS"), ("Bloom", "Bloom", "SetBloom"),
                                     ("AmplifyColor", "amplifyColor", "SetAmplifyColor"),
                                     ("Fog", "fog", "SetFog")]:
        s.obj(f"t{option}", f"{option}Toggle", parent="settings", components=[comp(
            "Toggle", onValueChanged=[call("settingsCtl", "Settings", operation)])])
        toggles[field] = ref(f"t{option}", "Toggle")
    s.obj("settingsBack", "SettingsBackButton", parent="settings", components=[button(
        hide("settings"))])
    s.obj("settingsCtl", "Settings", parent="settings", components=[comp(
        "Settings", resolutionState=ref("resolution", "Label"),
        qualityState=ref("quality", "Label"), viewDistance=ref("view", "Slider"), **toggles)])
    # Our own: the master and effects volumes, after the rest so nothing else moves.
    for name, operation in [("MasterVolume", "SaveMasterVolume"),
                            ("EffectsVolume", "SaveEffectsVolume")]:
        s.obj(f"vol{name}", f"{name}Slider", parent="settings", components=[comp(
            "Slider", minValue=0, maxValue=1,
            onValueChanged=[call("volumes", "VolumeSettings", operation)])])
    s.obj("volumes", "Volumes", parent="settings", components=[comp(
        "VolumeSettings", masterVolume=ref("volMasterVolume", "Slider"),
        effectsVolume=ref("volEffectsVolume", "Slider"))])

    # The control scheme read by the next level: steering wheel, arrows or tilt.
    s.obj("controls", "ControlSelection", active=False, components=[comp("ControllSelection")])
    for scheme, name in [(0, "SteeringWheel"), (1, "ArrowKeys"), (2, "Tilt")]:
        s.obj(f"ctl{scheme}", f"{name}ControlButton", parent="controls", components=[button(
            call("controls", "ControllSelection", "SelectControl", scheme),
            call("controls", "ControllSelection", "SetFalse", "controls"))])
    look_of_main_menu(s)
    s.write("MainMenu")


def look_of_main_menu(s):
    """Places the menu's elements for a 1280 x 720 screen (anchored, so they follow others)."""
    C, TOP, BOTTOM = (0.5, 0.5), (0.5, 1), (0.5, 0)
    TL, TR, BL, BR, LEFT, RIGHT = (0, 1), (1, 1), (0, 0), (1, 0), (0, 0.5), (1, 0.5)
    places, captions, faces, labels, backdrops = {}, {}, {}, {}, {}

    # Words of our own on the screens: titles and the captions of rows.
    def words(id_, name, parent, content, rect, size=24, color=WHITE, bold=False,
              alignment=None):
        s.obj(id_, name, parent=parent, components=[text(content, size, color, bold, alignment)])
        places[id_] = rect

    words("title", "Title", "modes", "Hill Haul", at(TOP, 0, -120, 900, 110), 72, GOLD, True)
    for id_, caption, y, face in [("free", "Free Mode", 70, ORANGE),
                                  ("levelsBtn", "Levels", -40, ORANGE)]:
        places[id_] = at(C, 0, y, 380, 90)
        captions[id_] = (caption, 34)
        faces[id_] = face
    for id_, caption, x in [("settingsBtn", "Settings", -98), ("controlsBtn", "Controls", 98)]:
        places[id_] = at(C, x, -140, 180, 64)
        captions[id_] = caption
    for id_, caption, y in [("freeCoins", "Free Coins", 190), ("videoBtn", "Watch Video", 120),
                            ("adBtn", "More Games", 50)]:
        places[id_] = at(BR, -140, y, 240, 58)
        captions[id_] = (caption, 24)
        faces[id_] = GREEN
    places["exit"] = at(BL, 100, 50, 160, 58)
    captions["exit"] = "Exit"
    faces["exit"] = RED

    # The level list: five a row, three rows; a lock on those not yet open.
    backdrops["levels"] = BACKDROP
    words("levelsTitle", "LevelsTitle", "levels", "Choose a Level", at(TOP, 0, -50, 600, 70),
          40, GOLD, True)
    places["coins"] = at(TR, -130, -50, 220, 50)
    labels["coins"] = (30, GOLD, True, "MiddleRight")
    places["levelsBack"] = at(TL, 100, -50, 160, 58)
    captions["levelsBack"] = "Back"
    faces["levelsBack"] = GREY
    places["night"] = at(BR, -140, 50, 200, 44)
    words("nightText", "NightModeText", "night", "Night", fill(left=56), 26, WHITE, False,
          "MiddleLeft")
    for n in range(1, LEVEL_COUNT + 1):
        i = n - 1
        places[f"btn{n}"] = at(C, (i % 5 - 2) * 224, (1 - i // 5) * 116 - 10, 200, 92)
        captions[f"btn{n}"] = (str(n), 40)
        faces[f"btn{n}"] = ORANGE
        places[f"pic{n}"] = at((1, 1), -24, -24, 36, 36)
        s.objects[[o["id"] for o in s.objects].index(f"pic{n}")]["components"] = [
            image(WHITE, "ui/lock.png")]

    # The garage: the truck stands in the middle of the screen, the controls around it.
    places["garageBack"] = at(TL, 100, -50, 160, 58)
    captions["garageBack"] = "Back"
    faces["garageBack"] = GREY
    places["garageCoins"] = at(TR, -130, -50, 220, 50)
    labels["garageCoins"] = (30, GOLD, True, "MiddleRight")
    places["price"] = at(BOTTOM, 0, 215, 320, 50)
    labels["price"] = (34, WHITE, True, None)
    by_id = {o["id"]: o for o in s.objects}
    by_id["truckLock"]["components"] = [image(WHITE, "ui/lock.png")]
    places["truckLock"] = at(C, 0, 120, 80, 80)
    places["prev"] = at(LEFT, 80, 0, 100, 100)
    captions["prev"] = ("<", 54)
    places["next"] = at(RIGHT, -80, 0, 100, 100)
    captions["next"] = (">", 54)
    places["buy"] = at(BR, -330, 60, 180, 70)
    captions["buy"] = ("Buy", 30)
    faces["buy"] = GREEN
    places["play"] = at(BR, -125, 60, 190, 70)
    captions["play"] = ("Drive", 30)
    faces["play"] = ORANGE
    places["upgradeBtn"] = at(BL, 115, 60, 190, 70)
    captions["upgradeBtn"] = ("Upgrade", 28)
    places["paints"] = at(BOTTOM, 0, 140, len(PAINTS) * 56, 48)
    for i, paint in enumerate(PAINTS):
        places[f"paint{i}"] = at((0, 0.5), 28 + i * 56, 0, 44, 44)
        faces[f"paint{i}"] = paint
    places["shop"] = at(C, 0, 0, 560, 260)
    backdrops["shop"] = BACKDROP
    labels["shop"] = (32, WHITE, True, "UpperCenter")
    places["shopClose"] = at(BOTTOM, -125, 55, 220, 62)
    captions["shopClose"] = "Close"
    faces["shopClose"] = GREY
    places["shopCoins"] = at(BOTTOM, 125, 55, 220, 62)
    captions["shopCoins"] = "Free Coins"
    faces["shopCoins"] = GREEN

    # The upgrade panel: a row for each kind, its button, level and price.
    places["upgradePanel"] = at(C, 0, 0, 800, 420)
    backdrops["upgradePanel"] = BACKDROP
    words("upTitle", "UpgradeTitle", "upgradePanel", "Upgrades", at(TOP, 0, -40, 400, 60), 36,
          GOLD, True)
    places["upCoins"] = at(TR, -120, -40, 200, 50)
    labels["upCoins"] = (28, GOLD, True, "MiddleRight")
    for row, (kind, level, price) in enumerate([("Engine", "engTxt", "engP"),
                                                ("Speed", "spdTxt", "spdP"),
                                                ("Fuel", "fueTxt", "fueP")]):
        y = 90 - row * 85
        places[f"up{kind}"] = at(C, -230, y, 220, 64)
        captions[f"up{kind}"] = kind
        faces[f"up{kind}"] = ORANGE
        places[level] = at(C, 10, y, 180, 50)
        labels[level] = (28, WHITE, False, None)
        places[price] = at(C, 230, y, 220, 50)
        labels[price] = (28, GOLD, True, None)
    places["upClose"] = at(BOTTOM, 0, 50, 200, 60)
    captions["upClose"] = "Close"
    faces["upClose"] = GREY

    # The settings: a caption and its controls on each row.
    places["settings"] = at(C, 0, 0, 1040, 660)
    backdrops["settings"] = BACKDROP
    words("setTitle", "SettingsTitle", "settings", "Settings", at(TOP, 0, -38, 400, 56), 36,
          GOLD, True)
    rows = [("Quality", 215), ("Resolution", 140), ("View distance", 65), ("Master volume", -5),
            ("Effects volume", -75)]
    for k, (caption, y) in enumerate(rows):
        words(f"setRow{k}", f"SettingsRow{k}", "settings", caption, at(C, -380, y, 220, 50), 26,
              WHITE, False, "MiddleLeft")
    places["quality"] = at(C, -190, 215, 140, 50)
    labels["quality"] = (24, GOLD, True, None)
    places["resolution"] = at(C, -190, 140, 140, 50)
    labels["resolution"] = (24, GOLD, True, None)
    for k, (level, caption) in enumerate([(0, "Fastest"), (3, "Good"), (5, "Fantastic")]):
        places[f"q{level}"] = at(C, -20 + k * 190, 215, 170, 56)
        captions[f"q{level}"] = caption
    for k, height in enumerate((506, 720, 1080)):
        places[f"r{height}"] = at(C, -20 + k * 190, 140, 170, 56)
        captions[f"r{height}"] = str(height)
    places["view"] = at(C, 150, 65, 500, 36)
    places["volMasterVolume"] = at(C, 150, -5, 500, 36)
    places["volEffectsVolume"] = at(C, 150, -75, 500, 36)
    for k, (option, caption) in enumerate([("AmbientSound", "Ambient"), ("ShowFPS", "FPS"),
                                           ("Bloom", "Bloom"), ("AmplifyColor", "Colour"),
                                           ("Fog", "Fog")]):
        places[f"t{option}"] = at(C, -390 + k * 195, -160, 180, 44)
        words(f"t{option}Text", f"{option}ToggleText", f"t{option}", caption, fill(left=54), 24,
              WHITE, False, "MiddleLeft")
    places["settingsBack"] = at(BOTTOM, 0, 50, 200, 60)
    captions["settingsBack"] = "Back"
    faces["settingsBack"] = GREY

    # The control scheme.
    places["controls"] = at(C, 0, 0, 800, 260)
    backdrops["controls"] = BACKDROP
    words("ctlTitle", "ControlsTitle", "controls", "Controls", at(TOP, 0, -45, 400, 60), 36,
          GOLD, True)
    for scheme, caption in [(0, "Steering Wheel"), (1, "Arrows"), (2, "Tilt")]:
        places[f"ctl{scheme}"] = at(C, (scheme - 1) * 250, -30, 230, 76)
        captions[f"ctl{scheme}"] = caption
        faces[f"ctl{scheme}"] = ORANGE

    # Loading: over everything.
    places["loading"] = fill()
    backdrops["loading"] = [0.03, 0.04, 0.06, 0.94]
    labels["loading"] = (44, WHITE, True, None)

    lay_out(s)
    style(s, places, captions, faces, labels, backdrops)


# The reverse button's two pictures, for the input system's fields.
REVERSE_PICTURES = {"reverseOffSprite": "ui/reverse_off.png",
                    "reverseOnSprite": "ui/reverse_on.png"}
SEE_THROUGH = [1, 1, 1, 0.85]


def level_ui_components(horn, air_brake):
    """The components of a level's "ui" object: the driving input (with its on-screen panel
    "mobile", keyboard until a touch screen switches it), the truck input, the pause, the horn
    with its sounds, and the finish menu's hand-over to the zones."""
    return [
        comp("InputSystem", controllType="Keyboard", autoSwitch=False,
             steeringWheel=ref("sWheel", "SteeringWheel"), sWheel=ref("sWheel"),
             arrowKeys=ref("arrows"), mobileControlls=ref("mobile"),
             reverseImage=ref("reverseButton", "Image"), **REVERSE_PICTURES),
        comp("TruckInput"),
        comp("Pause", PauseMenu=ref("pauseMenu"), ScoreText=ref("pauseScore", "Label")),
        comp("VehicleHorn", hornSource=ref("ui", "AudioSource"), horn=horn, airBrake=air_brake),
        comp("AudioSource", playOnAwake=False),
        comp("ObjectsToTurnOnOff", finishMenu=ref("finishMenu"),
             FinishCoinsText=ref("finishCoins", "Label")),
    ]


def mobile_controls(add):
    """The on-screen controls of a level under "mobile" (MobileControls): the wheel or the
    arrows bottom-left, the throttle and brake pedals bottom-right, reverse and horn above
    the throttle (clear of the panels in the middle), pause and camera under the coins at the
    top right. Every control calls the input
    system, the horn or the pause on "ui". `add(id, name, parent, components, active)` makes
    one object; each is named for `--ui` and tests."""
    BL, BR, TR = (0, 0), (1, 0), (1, 1)

    def on(component, operation, argument=None):
        return call("ui", component, operation, argument)

    def hold(down=(), held=(), up=()):
        fields = {}
        for name, bindings in (("onDown", down), ("onHeld", held), ("onUp", up)):
            if bindings:
                fields[name] = list(bindings)
        return comp("HoldButton", **fields)

    add("sWheel", "SteeringWheel", "mobile",
        [at(BL, 170, 170, 240, 240), image(WHITE, "ui/wheel.png"),
         comp("SteeringWheel", UI_Element=ref("sWheel", "Image"))], True)
    add("arrows", "ArrowKeys", "mobile", [], False)
    # A press steers in its own frame and every frame it is held, easing to full lock.
    add("leftArrow", "LeftArrow", "arrows",
        [at(BL, 105, 115, 150, 150), image(SEE_THROUGH, "ui/arrow_left.png"),
         hold(held=[on("InputSystem", "Steer", False)], up=[on("InputSystem", "SteerRelease")])],
        True)
    add("rightArrow", "RightArrow", "arrows",
        [at(BL, 275, 115, 150, 150), image(SEE_THROUGH, "ui/arrow_right.png"),
         hold(held=[on("InputSystem", "Steer", True)], up=[on("InputSystem", "SteerRelease")])],
        True)
    add("throttlePedal", "ThrottlePedal", "mobile",
        [at(BR, -105, 125, 150, 220), image([0.55, 1, 0.6, 0.9], "ui/throttle.png"),
         hold(down=[on("InputSystem", "Throttle")], up=[on("InputSystem", "ThrottleRelease")])],
        True)
    add("brakePedal", "BrakePedal", "mobile",
        [at(BR, -280, 110, 170, 190), image([1, 0.55, 0.5, 0.9], "ui/brake.png"),
         hold(down=[on("InputSystem", "Brake", True)], up=[on("InputSystem", "Brake", False)])],
        True)
    add("reverseButton", "ReverseButton", "mobile",
        [at(BR, -232, 300, 96, 96), image(SEE_THROUGH, REVERSE_PICTURES["reverseOffSprite"]),
         comp("Button", onClick=[on("InputSystem", "ToggleReversing")])], True)
    add("hornButton", "HornButton", "mobile",
        [at(BR, -105, 300, 96, 96), image(SEE_THROUGH, "ui/horn.png"),
         hold(down=[on("VehicleHorn", "HornOn")], up=[on("VehicleHorn", "HornOff")])], True)
    add("pauseButton", "PauseButton", "mobile",
        [at(TR, -70, -120, 90, 90), image(SEE_THROUGH, "ui/pause.png"),
         comp("Button", onClick=[on("Pause", "SetPause")])], True)
    add("cameraButton", "CameraButton", "mobile",
        [at(TR, -70, -220, 90, 90), image(SEE_THROUGH, "ui/camera.png"),
         comp("Button", onClick=[on("InputSystem", "NextCamera")])], True)


def look_of_level(s):
    """Places the level's HUD and its panels (the test course lays out none of them)."""
    C, TOP, BOTTOM = (0.5, 0.5), (0.5, 1), (0.5, 0)
    TL, TR, BL = (0, 1), (1, 1), (0, 0)
    places, captions, faces, labels, backdrops = {}, {}, {}, {}, {}

    def words(id_, name, parent, content, rect, size=24, color=WHITE, bold=False,
              alignment=None):
        s.obj(id_, name, parent=parent, components=[text(content, size, color, bold, alignment)])
        places[id_] = rect

    # The HUD: fuel on the left, the clock in the middle, the coins on the right.
    words("fuelCaption", "FuelCaption", "hud", "Fuel", at(TL, 50, -40, 80, 40), 24, WHITE, True)
    places["fuelGauge"] = at(TL, 250, -40, 300, 28)
    places["fuelText"] = at(TL, 445, -40, 80, 40)
    labels["fuelText"] = (24, WHITE, True, "MiddleLeft")
    places["clock"] = at(TOP, 0, -40, 200, 50)
    labels["clock"] = (34, WHITE, True, None)
    places["coins"] = at(TR, -120, -40, 200, 50)
    labels["coins"] = (32, GOLD, True, "MiddleRight")
    # The objective, the pause, finish and failure panels, in the middle.
    places["objective"] = at(C, 0, 0, 720, 320)
    backdrops["objective"] = BACKDROP
    places["objectiveText"] = fill(40, 100, 40, 30)
    labels["objectiveText"] = (28, WHITE, False, "UpperCenter")
    places["objectiveClose"] = at(BOTTOM, 0, 55, 200, 62)
    captions["objectiveClose"] = ("OK", 30)
    faces["objectiveClose"] = ORANGE

    places["pauseMenu"] = at(C, 0, 0, 640, 360)
    backdrops["pauseMenu"] = BACKDROP
    words("pauseTitle", "PauseTitle", "pauseMenu", "Paused", at(TOP, 0, -55, 400, 70), 44,
          GOLD, True)
    places["pauseScore"] = at(TOP, 0, -130, 400, 50)
    labels["pauseScore"] = (32, GOLD, True, None)
    for k, (id_, caption) in enumerate([("resume", "Resume"), ("pauseRetry", "Retry"),
                                        ("pauseExit", "Menu")]):
        places[id_] = at(BOTTOM, (k - 1) * 200, 70, 180, 66)
        captions[id_] = caption
        faces[id_] = ORANGE if id_ == "resume" else GREY

    # The finish menu: the results on the left, the run's chart on the right, the buttons
    # along the bottom.
    places["finishMenu"] = at(C, 0, 0, 1100, 520)
    backdrops["finishMenu"] = BACKDROP
    places["finishTitle"] = at(TOP, 0, -50, 600, 70)
    labels["finishTitle"] = (44, GOLD, True, None)
    for k, (id_, caption) in enumerate([("finishCoins", "Coins"), ("bestTime", "Best time"),
                                        ("runTime", "Time")]):
        y = -150 - k * 60
        words(id_ + "Caption", caption.replace(" ", "") + "Caption", "finishMenu", caption,
              at(TOP, -420, y, 200, 46), 26, WHITE, False, "MiddleRight")
        places[id_] = at(TOP, -200, y, 200, 46)
        labels[id_] = (28, GOLD if k == 0 else WHITE, True, "MiddleLeft")
    # The chart: the recorder draws the run into this picture at the outcome; the legend
    # under the results gives each line's colour (RunChart's colours).
    s.obj("runChart", "RunChart", parent="finishMenu", components=[
        at(TOP, 250, -250, 520, 300), image([0.06, 0.09, 0.12, 0.92])])
    for k, (name, caption, color) in enumerate([
            ("ChartSpeed", "Speed", [0.94, 0.35, 0.24, 1]),
            ("ChartFuel", "Fuel", [0.35, 0.82, 0.39, 1]),
            ("ChartHeight", "Height", [0.35, 0.63, 0.98, 1])]):
        words("legend" + caption, name, "finishMenu", caption,
              at(TOP, -420 + k * 130, -370, 120, 34), 24, color, True)
    words("chartAxis", "ChartAxis", "finishMenu", "over the distance driven",
          at(TOP, 250, -85, 520, 30), 20, WHITE, False)
    places["finishRetry"] = at(BOTTOM, -230, 50, 200, 66)
    captions["finishRetry"] = "Retry"
    faces["finishRetry"] = GREY
    s.obj("finishReplay", "ReplayButton", parent="finishMenu", components=[
        comp("Button", onClick=[call("run", "RunReplay", "Play")])])
    places["finishReplay"] = at(BOTTOM, 0, 50, 200, 66)
    captions["finishReplay"] = "Replay"
    faces["finishReplay"] = BLUE
    places["finishExit"] = at(BOTTOM, 230, 50, 200, 66)
    captions["finishExit"] = "Menu"
    faces["finishExit"] = ORANGE

    # The run: its recorder (which draws the chart and keeps the best run as the level's
    # ghost), the replay of the last run with its panel, and the ghost itself.
    hud = ["fuelCaption", "fuelGauge", "fuelText", "clock", "coins"]
    s.obj("run", "Run", components=[
        comp("RunRecorder", manager=ref("hud", "ItemManager"),
             chartImage=ref("runChart", "Image"), chartWidth=520, chartHeight=300),
        comp("RunReplay", recorder=ref("run", "RunRecorder"), finishMenu=ref("finishMenu"),
             hud=[ref(h) for h in hud], replayPanel=ref("replayPanel"),
             replayText=ref("replayText", "Label"))])
    s.obj("ghost", "Ghost", components=[comp("RunGhost", manager=ref("hud", "ItemManager"))])
    s.obj("replayPanel", "ReplayPanel", parent="ui", active=False)
    places["replayPanel"] = at(TOP, 0, -45, 820, 70)
    backdrops["replayPanel"] = BACKDROP
    words("replayText", "ReplayText", "replayPanel", "Replay", fill(20, 0, 200, 0), 28, WHITE,
          True, "MiddleLeft")
    s.obj("replayBack", "ReplayBackButton", parent="replayPanel", components=[
        comp("Button", onClick=[call("run", "RunReplay", "Stop")])])
    places["replayBack"] = at((1, 0.5), -95, 0, 170, 54)
    captions["replayBack"] = "Back"
    faces["replayBack"] = ORANGE

    places["failedMenu"] = at(C, 0, 0, 620, 300)
    backdrops["failedMenu"] = BACKDROP
    places["failedTitle"] = at(TOP, 0, -70, 560, 80)
    labels["failedTitle"] = (46, [1, 0.45, 0.35, 1], True, None)
    places["failedRetry"] = at(BOTTOM, -115, 60, 200, 66)
    captions["failedRetry"] = "Retry"
    faces["failedRetry"] = ORANGE
    places["failedExit"] = at(BOTTOM, 115, 60, 200, 66)
    captions["failedExit"] = "Menu"
    faces["failedExit"] = GREY
    style(s, places, captions, faces, labels, backdrops)


if __name__ == "__main__":
    pictures()
    main_menu()
