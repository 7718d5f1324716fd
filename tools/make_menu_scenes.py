#!/usr/bin/env python3
"""Writes the main menu (assets/scenes/MainMenu.json) and the first level
(assets/scenes/Level1.json). Run from anywhere: python3 tools/make_menu_scenes.py

The menu: the mode choice (free mode, levels), the level list with its locks, the garage
(truck stand, lock, buy, shop and loading panels, eight paints, the upgrade panel), the
settings, the control-scheme choice and the advertising buttons. Each panel is a scene
object shown and hidden by the buttons' bindings; every button is named after what it does,
so that a script can click through the menu (`--ui F:click:NAME`).

The first level is the test course's layout (assets/scenes/TestCourse.json, written by
tools/make_test_course.py) with the level's settings applied at its start: the test course
is read, the settings loader and what it sets (the camera's bloom, a fog effect) are added.
"""
import copy
import json
import os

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
        call("ads", "VantoAdManager_MainMenu", "showVantoVideoAd"))])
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
    lay_out(s)
    s.write("MainMenu")


def level1():
    with open(os.path.join(ROOT, "assets", "scenes", "TestCourse.json")) as f:
        course = json.load(f)
    objects = copy.deepcopy(course["objects"])
    by_id = {o["id"]: o for o in objects}
    spawner = by_id["spawner"]["components"][0]
    spawner["fields"]["vehicles"] = TRUCKS
    camera = by_id["camera"]
    if not any(c["type"] == "BloomEffect" for c in camera["components"]):
        camera["components"].append({"type": "BloomEffect"})
    objects.append({"id": "fog", "name": "Fog", "position": [0, 2, 0], "components": [
        comp("ParticleEmitter", emitting=True, rate=30, lifetime=8, startSize=6,
             startSpeed=0.3)]})
    objects.append({"id": "overlay", "name": "FrameTime", "parent": "ui", "components": [
        comp("FPS")]})
    objects.append({"id": "settingsLoader", "name": "SettingsLoader", "components": [comp(
        "SettingsLoader", AmbiantSound=ref("ambient", "AudioSource"), overlay=ref("overlay"),
        mainCamera=ref("camera", "Camera"), fogParticle=ref("fog"))]})
    s = Scene()
    s.objects = objects
    s.write("Level1")


if __name__ == "__main__":
    main_menu()
    level1()
