"""What a level and the test course start a drive with: the spawner that puts the chosen
truck on the spawn point, and the sounds of the pickups, the fuel alarm, the ambience and the
truck's tyres on the ground."""
from .garage import TRUCKS
from .scene import comp, ref
from .sounds import SOUNDS


def add_spawner(s):
    """The spawner (at the object "spawn"), the sound sources the pickups and the HUD
    play, and the tyres' ground sounds (TyreSounds follows the truck)."""
    s.obj("spawner", "VehicleSpawner", components=[
        comp("VehicleSpawner", vehicles=TRUCKS, spawnPoint=ref("spawn"))])
    for id_, name, key, loop in [("coinSound", "CoinSound", "coin", False),
                                 ("fuelSound", "FuelSound", "fuel", False),
                                 ("alarm", "Alarm", "alarm", False),
                                 ("ambient", "Ambient", "ambient", True)]:
        s.obj(id_, name, components=[comp("AudioSource", clip=SOUNDS[key], loop=loop,
                                          playOnAwake=loop)])
    s.obj("tyreSounds", "TyreSounds", components=[
        comp("TyreSounds", gravel=SOUNDS["tyreGravel"], mud=SOUNDS["tyreMud"],
             water=SOUNDS["tyreWater"], skid=SOUNDS["tyreSkid"])])
