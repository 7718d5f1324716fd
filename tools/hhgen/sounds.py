"""The game's sound clips (assets/sounds/, made by tools/soundgen) by what they are for."""

SOUNDS = {
    "coin": "sounds/coin.wav",
    "fuel": "sounds/fuel.wav",
    "alarm": "sounds/alarm.wav",
    "click": "sounds/ui_click.wav",
    "ambient": "sounds/ambient_loop.ogg",
    "horn": "sounds/horn.ogg",
    "airBrake": "sounds/air_brake.ogg",
    "engine": "sounds/engine_loop.wav",
    "gear": "sounds/gear_shift.wav",
    "crash": "sounds/crash.ogg",
    "beeper": "sounds/reverse_beeper.wav",
    "tyreGravel": "sounds/tyre_gravel.wav",
    "tyreMud": "sounds/tyre_mud.wav",
    "tyreWater": "sounds/tyre_water.wav",
    "tyreSkid": "sounds/tyre_skid.wav",
}
