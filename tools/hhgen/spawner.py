"""What a level and the test course start a drive with: the spawner that puts the chosen
truck on the spawn point, and the sounds of the pickups, the fuel alarm and the ambience."""
from .garage import TRUCKS
from .scene import comp, ref
from .sounds import SOUNDS


def add_spawner(s):
    """The spawner (at the object "spawn") and the sound sources the pickups and the HUD
    play."""
    s.obj("spawner", "VehicleSpawner", components=[
        comp("VehicleSpawner", vehicles=TRUCKS, spawnPoint=ref("spawn"))])
    for id_, name, key, loop in [("coinSound", "CoinSound", "coin", False),
                                 ("fuelSound", "FuelSound", "fuel", False),
                                 ("alarm", "Alarm", "alarm", False),
                                 ("ambient", "Ambient", "ambient", True)]:
        s.obj(id_, name, components=[comp("AudioSource", clip=SOUNDS[key], loop=loop,
                                          playOnAwake=loop)])
