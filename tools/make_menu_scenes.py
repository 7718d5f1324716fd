#!/usr/bin/env python3
"""Writes the main menu (OUT/scenes/MainMenu.json) and the pictures of the interface
(OUT/ui/*.png: the padlock, the on-screen wheel, pedals and buttons); OUT is assets/ unless
given. The look of a level's HUD and panels is tools/hhgen/level_look.py's.

The menu: the mode choice (free mode, levels), the level list with its locks, the garage
(truck stand, lock, buy, shop and loading panels, eight paints, the upgrade panel), the
settings, the control-scheme choice and the advertising buttons. Each panel is a scene
object shown and hidden by the buttons' bindings; every button is named after what it does,
so that a script can click through the menu (`--ui F:click:NAME`).
"""
import os
import sys

sys.dont_write_bytecode = True
from hhgen import cli  # noqa: E402
from hhgen.garage import PAINTS, TRUCK_PRICES, TRUCKS  # noqa: E402
from hhgen.scene import Scene, call, comp, ref  # noqa: E402
from hhgen.sounds import SOUNDS  # noqa: E402
from hhgen.ui_look import (BACKDROP, BL, BOTTOM, BR, C, GOLD, GREEN, GREY, LEFT, ORANGE,  # noqa: E402
                           PANEL, RED, RIGHT, TL, TOP, TR, WHITE, Look, at, fill, image)
from ui_pictures import pictures  # noqa: E402
from make_trucks import TEMPLATES  # noqa: E402

LEVEL_COUNT = 15
# Coins for the next level of each kind, by the current level (0 to 9), the same for every
# truck (docs/economy.md): the first levels cost less than one finish pays, the last about
# two.
ENGINE_PRICES = [300, 450, 600, 750, 900, 1100, 1300, 1500, 1750, 2000]
SPEED_PRICES = [250, 400, 550, 700, 850, 1000, 1200, 1400, 1650, 1900]
# Coins a completed rewarded video pays.
REWARD = 500
# Where the More Games button takes the player (MainUtility.OpenURL, a new tab in a browser).
MORE_GAMES_URL = "https://hillhaul.example/games"
FUEL_PRICES = [200, 350, 500, 650, 800, 950, 1100, 1300, 1500, 1700]


# The garage's names for the trucks, by truck number.
TRUCK_NAMES = {"Hauler": "Hauler", "Tipper": "Tipper", "HaulerTrailer": "Hauler and Trailer",
               "HeavyHauler": "Heavy Hauler"}


def speed_table(name):
    """The truck's top speed (mph) by speed level, as its template's UpgradeLoader has it."""
    for o in TEMPLATES[name]().objects:
        for c in o.get("components", []):
            if c.get("type") == "UpgradeLoader":
                return c["fields"]["maxSpeed"]
    raise SystemExit(f"make_menu_scenes: template {name} has no speed table")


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
          "controls", "loading", "controlSettings"}
ELEMENTS = {"Button", "Toggle", "Slider", "Label", "Image"}
CELL, GAP, MARGIN = (200, 60), (20, 10), 20


def lay_out(s):
    """Panels fill their parent; the elements of each panel sit in rows of five cells from
    its top-left corner, in the order they are listed; a button's picture covers it."""
    by_id = s.by_id()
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
        comp("AudioSource", clip=SOUNDS["click"], playOnAwake=False, ignoresTimeScale=True),
        comp("MenuClick", source=ref("click", "AudioSource"))])
    s.obj("loading", "Loading", active=False, components=[label("Loading...")])
    s.obj("menu", "Menu", components=[comp("MainMenu", Loading=ref("loading"))])
    # The line about saving: progress that cannot be saved, a purchase that was not.
    s.obj("saveNotice", "SaveNotice", components=[comp("SaveNotice")])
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
    s.obj("coins", "Coins", parent="levels", components=[label(), comp("BalanceLabel")])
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
        # The level's record: the stars its best finish earned and its best time.
        for k in range(3):
            s.obj(f"star{n}_{k}", f"Level{n}Star{k}", parent=f"btn{n}", components=[comp("Image")])
        s.obj(f"best{n}", f"Level{n}BestTime", parent=f"btn{n}", components=[
            label(), comp("LevelBest", level=n, bestTime=ref(f"best{n}", "Label"),
                          stars=[ref(f"star{n}_{k}", "Image") for k in range(3)])])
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
    s.obj("garageCoins", "GarageCoins", parent="garage",
          components=[label(), comp("BalanceLabel")])
    # The truck on display: its name and the top speed it reaches at the speed level bought.
    tables = [speed_table(name) for name in TRUCKS]
    s.obj("truckName", "TruckName", parent="garage", components=[label()])
    s.obj("truckSpeed", "TruckTopSpeed", parent="garage", components=[label(), comp(
        "TruckCard", garage=ref("stand_ctl", "VehicleSelect"),
        names=[TRUCK_NAMES[name] for name in TRUCKS], topSpeed=[t[0] for t in tables],
        speedStep=[round(t[1] - t[0], 3) for t in tables], nameText=ref("truckName", "Label"),
        speedText=ref("truckSpeed", "Label"))])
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
    # Back to where the garage was opened from: the mode choice or the level list.
    s.obj("garageBack", "GarageBackButton", parent="garage", components=[
        button(call("garageBack", "GarageBack", "Back")),
        comp("GarageBack", garage=ref("garage"), modeMenu=ref("modes"), levelMenu=ref("levels"))])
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
    s.obj("upgradePanel", "UpgradePanel", parent="garage", active=False,
          components=[comp("ModalPanel")])
    for id_, name in [("engTxt", "EngineLevel"), ("spdTxt", "SpeedLevel"), ("fueTxt", "FuelLevel"),
                      ("engP", "EnginePrice"), ("spdP", "SpeedPrice"), ("fueP", "FuelPrice"),
                      ("upCoins", "UpgradeCoins")]:
        s.obj(id_, name, parent="upgradePanel", components=[label()] + (
            [comp("BalanceLabel")] if id_ == "upCoins" else []))
    for kind in ("Engine", "Speed", "Fuel"):
        s.obj(f"up{kind}", f"{kind}UpgradeButton", parent="upgradePanel", components=[button(
            call("upgrades", "UpgradeSystem", f"{kind}Upgrade"))])
    s.obj("upClose", "UpgradeCloseButton", parent="upgradePanel", components=[button(
        hide("upgradePanel"))])
    # The shop comes after the upgrade panel, so that a purchase refused there shows over it.
    s.obj("shop", "Shop", parent="garage", active=False, components=[comp("ModalPanel")])
    s.obj("shopClose", "ShopCloseButton", parent="shop", components=[button(hide("shop"))])
    s.obj("shopCoins", "ShopFreeCoinsButton", parent="shop", components=[button(
        call("ads", "VantoAdsManager", "ShowRewardedAd", REWARD))])
    s.obj("upgrades", "Upgrades", parent="garage", components=[comp(
        "UpgradeSystem", maxUpgradeLevel=10, ScoreTXT=ref("upCoins", "Label"),
        EngineTXT=ref("engTxt", "Label"), SpeedTXT=ref("spdTxt", "Label"),
        FuelTXT=ref("fueTxt", "Label"), enginePrice=ENGINE_PRICES, speedPrice=SPEED_PRICES,
        fuelPrice=FUEL_PRICES, enginePriceText=ref("engP", "Label"),
        speedPriceText=ref("spdP", "Label"), fuelPriceText=ref("fueP", "Label"),
        Shop=ref("shop"))])

    # The settings: quality and resolution buttons, the view distance, on/off buttons.
    # The panels over the menu are modal: what lies beneath them is dimmed and out of reach.
    s.obj("settings", "SettingsMenu", active=False, components=[comp("ModalPanel")])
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
    # Our own: the HUD's speed unit (km/h when on, mph when off).
    s.obj("tSpeedKmh", "SpeedKmhToggle", parent="settings", components=[comp(
        "Toggle", onValueChanged=[call("speedUnit", "SpeedUnitSetting", "SetSpeedUnit")])])
    s.obj("speedUnit", "SpeedUnit", parent="settings", components=[comp(
        "SpeedUnitSetting", kmh=ref("tSpeedKmh", "Toggle"))])
    add_control_settings(s)
    # Our own: the level and menu views filling the whole screen, whatever its shape.
    s.obj("tFullScreenView", "FullScreenViewToggle", parent="settings", components=[comp(
        "Toggle", onValueChanged=[call("fullScreenView", "FullScreenView", "SetFullScreenView")])])
    s.obj("fullScreenView", "FullScreenView", parent="settings", components=[comp(
        "FullScreenView", fullScreen=ref("tFullScreenView", "Toggle"))])

    # The control scheme read by the next level: steering wheel, arrows or tilt.
    s.obj("controls", "ControlSelection", active=False,
          components=[comp("ControllSelection"), comp("ModalPanel")])
    for scheme, name in [(0, "SteeringWheel"), (1, "ArrowKeys"), (2, "Tilt")]:
        s.obj(f"ctl{scheme}", f"{name}ControlButton", parent="controls", components=[button(
            call("controls", "ControllSelection", "SelectControl", scheme),
            call("controls", "ControllSelection", "SetFalse", "controls"))])
    look_of_main_menu(s)
    return s


# The driving actions in the order the game numbers them (ControlSettings.ListenForKey).
DRIVING_ACTIONS = ["Steer left", "Steer right", "Throttle", "Brake", "Hand brake", "Reverse",
                   "Horn", "Camera", "Pause"]


def add_control_settings(s):
    """The settings' own panel of controls, opened from the settings: the tilt and steering
    sensitivities and a button for each driving action that waits for its new key."""
    s.obj("controlsOpen", "ControlSettingsButton", parent="settings", components=[button(
        show("controlSettings"))])
    s.obj("controlSettings", "ControlSettings", parent="settings", active=False)
    s.obj("tiltSlider", "TiltSensitivitySlider", parent="controlSettings", components=[comp(
        "Slider", minValue=5, maxValue=90, wholeNumbers=True,
        onValueChanged=[call("controlsCtl", "ControlSettings", "SaveTiltSensitivity")])])
    s.obj("tiltValue", "TiltSensitivityValue", parent="controlSettings", components=[label()])
    s.obj("steerSlider", "SteerSensitivitySlider", parent="controlSettings", components=[comp(
        "Slider", minValue=0.5, maxValue=2,
        onValueChanged=[call("controlsCtl", "ControlSettings", "SaveSteerSensitivity")])])
    s.obj("steerValue", "SteerSensitivityValue", parent="controlSettings", components=[label()])
    for i, caption in enumerate(DRIVING_ACTIONS):
        name = caption.title().replace(" ", "")
        s.obj(f"bind{i}", f"{name}KeyButton", parent="controlSettings", components=[button(
            call("controlsCtl", "ControlSettings", "ListenForKey", i))])
        s.obj(f"bindKey{i}", f"{name}Key", parent=f"bind{i}", components=[label()])
    s.obj("keyPrompt", "KeyPrompt", parent="controlSettings", components=[label(
        "Choose an action, then press its key")])
    s.obj("keysDefault", "DefaultKeysButton", parent="controlSettings", components=[button(
        call("controlsCtl", "ControlSettings", "ResetKeys"))])
    s.obj("controlsBack", "ControlSettingsBackButton", parent="controlSettings",
          components=[button(hide("controlSettings"))])
    s.obj("controlsCtl", "ControlSettingsMenu", parent="controlSettings", components=[comp(
        "ControlSettings", tiltSensitivity=ref("tiltSlider", "Slider"),
        tiltValue=ref("tiltValue", "Label"), steerSensitivity=ref("steerSlider", "Slider"),
        steerValue=ref("steerValue", "Label"), prompt=ref("keyPrompt", "Label"),
        keyLabels=[ref(f"bindKey{i}", "Label") for i in range(len(DRIVING_ACTIONS))])])


def look_of_control_settings(look):
    """The controls' panel over the settings: two sensitivity rows, the keys three a row."""
    places, captions, faces, labels, backdrops = look.tables()
    places["controlsOpen"] = at(BOTTOM, -240, 50, 220, 60)
    captions["controlsOpen"] = "Controls"
    places["controlSettings"] = fill()
    backdrops["controlSettings"] = [0.04, 0.06, 0.09, 1]
    look.words("ctlSetTitle", "ControlSettingsTitle", "controlSettings", "Controls",
               at(TOP, 0, -38, 400, 56), 36, GOLD, True)
    for k, (caption, slider, value, y) in enumerate([
            ("Tilt: full lock at", "tiltSlider", "tiltValue", 215),
            ("Steering", "steerSlider", "steerValue", 145)]):
        look.words(f"ctlSetRow{k}", f"ControlSettingsRow{k}", "controlSettings", caption,
                   at(C, -380, y, 220, 50), 26, WHITE, False, "MiddleLeft")
        places[slider] = at(C, 90, y, 440, 36)
        places[value] = at(C, 400, y, 120, 50)
        labels[value] = (26, GOLD, True, None)
    for i, caption in enumerate(DRIVING_ACTIONS):
        x, y = (i % 3 - 1) * 340, 60 - (i // 3) * 72
        look.words(f"bindText{i}", f"BindCaption{i}", "controlSettings", caption,
                   at(C, x - 75, y, 170, 50), 24, WHITE, False, "MiddleLeft")
        places[f"bind{i}"] = at(C, x + 85, y, 150, 54)
        faces[f"bind{i}"] = ORANGE
        labels[f"bindKey{i}"] = (22, WHITE, True, None)
    places["keyPrompt"] = at(C, 0, -160, 900, 44)
    labels["keyPrompt"] = (24, GOLD, False, None)
    places["keysDefault"] = at(BOTTOM, -125, 50, 220, 60)
    captions["keysDefault"] = "Default keys"
    places["controlsBack"] = at(BOTTOM, 125, 50, 200, 60)
    captions["controlsBack"] = "Back"
    faces["controlsBack"] = GREY


def look_of_main_menu(s):
    """Places the menu's elements for a 1280 x 720 screen (anchored, so they follow others)."""
    look = Look(s)
    places, captions, faces, labels, backdrops = look.tables()
    # Words of our own on the screens: titles and the captions of rows.
    words = look.words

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
        s.by_id()[f"pic{n}"]["components"] = [image(WHITE, "ui/lock.png")]
        for k in range(3):
            places[f"star{n}_{k}"] = at(TL, 22 + k * 26, -20, 24, 24)
            s.by_id()[f"star{n}_{k}"]["components"] = [image(WHITE, "ui/star.png")]
        places[f"best{n}"] = at(BOTTOM, 0, 15, 180, 26)
        labels[f"best{n}"] = (20, WHITE, True, None)

    # The garage: the truck stands in the middle of the screen, the controls around it.
    places["garageBack"] = at(TL, 100, -50, 160, 58)
    captions["garageBack"] = "Back"
    faces["garageBack"] = GREY
    places["garageCoins"] = at(TR, -130, -50, 220, 50)
    labels["garageCoins"] = (30, GOLD, True, "MiddleRight")
    places["truckName"] = at(TOP, 0, -48, 500, 50)
    labels["truckName"] = (38, GOLD, True, None)
    places["truckSpeed"] = at(TOP, 0, -96, 500, 36)
    labels["truckSpeed"] = (26, WHITE, False, None)
    # The price (or "Owned") over the buy button, clear of the truck on the stand.
    places["price"] = at(BR, -330, 122, 180, 44)
    labels["price"] = (30, GOLD, True, None)
    s.by_id()["truckLock"]["components"] = [image(WHITE, "ui/lock.png")]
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
    backdrops["shop"] = PANEL
    words("shopText", "ShopText", "shop", "Not enough coins", at(TOP, 0, -50, 500, 60), 32,
          WHITE, True)
    places["shopClose"] = at(BOTTOM, -125, 55, 220, 62)
    captions["shopClose"] = "Close"
    faces["shopClose"] = GREY
    places["shopCoins"] = at(BOTTOM, 125, 55, 220, 62)
    captions["shopCoins"] = "Free Coins"
    faces["shopCoins"] = GREEN

    # The upgrade panel: a row for each kind, its button, level and price.
    places["upgradePanel"] = at(C, 0, 0, 800, 420)
    backdrops["upgradePanel"] = PANEL
    words("upTitle", "UpgradeTitle", "upgradePanel", "Upgrades", at(TOP, 0, -40, 320, 60), 36,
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
    backdrops["settings"] = PANEL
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
    places["tSpeedKmh"] = at(C, -350, -218, 260, 44)
    words("tSpeedKmhText", "SpeedKmhToggleText", "tSpeedKmh", "Speed in km/h", fill(left=54),
          24, WHITE, False, "MiddleLeft")
    places["tFullScreenView"] = at(C, -20, -218, 300, 44)
    words("tFullScreenViewText", "FullScreenViewToggleText", "tFullScreenView",
          "Full screen view", fill(left=54), 24, WHITE, False, "MiddleLeft")
    places["settingsBack"] = at(BOTTOM, 0, 50, 200, 60)
    captions["settingsBack"] = "Back"
    faces["settingsBack"] = GREY
    look_of_control_settings(look)

    # The control scheme.
    places["controls"] = at(C, 0, 0, 800, 260)
    backdrops["controls"] = PANEL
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
    look.apply()
    to_front(s, "controlSettings")


def to_front(s, id_):
    """Moves an object and everything under it after the rest, so that it is drawn (and
    pressed) over its siblings, the words the look added to them included."""
    under, moved = {id_}, []
    for o in s.objects:
        if o["id"] in under or o.get("parent") in under:
            under.add(o["id"])
            moved.append(o)
    s.objects = [o for o in s.objects if o["id"] not in under] + moved


def main(argv=None):
    args = cli.parse(cli.parser(__file__, __doc__), argv)
    pictures(args.out)
    main_menu().write(os.path.join(args.out, "scenes", "MainMenu.json"))


if __name__ == "__main__":
    main()
