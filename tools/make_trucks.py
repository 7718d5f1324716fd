#!/usr/bin/env python3
"""Writes the truck and trailer templates into OUT (assets/templates/ unless given):
Hauler (a 6x4 on VehicleController2017), HeavyHauler (the same, heavier and stronger),
Tipper (a tandem-axle truck on TruckController), FlatTrailer (towed on a hitch) and
HaulerTrailer (the hauler towing it):
python3 tools/make_trucks.py [OUT]

Each truck: the tag "Player", its engine sound the first AudioSource of its root object,
brake and reverse lights, the tail-light material, exhaust smoke and road dust, a steering
wheel in the cab, a visible model per wheel, suspension set by EasySuspension and AntiRoll
on its axles, and a painted body whose paint the garage chooses (ColorLoader), its upgrade
tables (UpgradeLoader) and a rain object.
What is seen comes from tools/make_truck_models.py (assets/models/): the body model drawn in
paint, chassis and glass materials, a wheel model under each wheel's visible object (turned
round on the left so that its rim faces out), and lens models on the lights whose "Lens"
materials glow by their "_Intensity".
"""
import os
import sys

sys.dont_write_bytecode = True
from hhgen import cli  # noqa: E402
from hhgen.garage import PAINTS  # noqa: E402
from hhgen.scene import Scene, comp, ref  # noqa: E402
from hhgen.sounds import SOUNDS  # noqa: E402


# A spinning tyre keeps this share of its peak grip: without it a truck whose engine gives
# more torque than its tyres hold would spin them down to half their grip, and more engine
# would pull it no harder.
SPIN_GRIP = 0.85

# The headlights' beam: degrees below level, brightness, metres reached, full cone in degrees.
HEADLIGHT_DIP, HEADLIGHT_INTENSITY, HEADLIGHT_RANGE, HEADLIGHT_ANGLE = 6, 4, 70, 60


def wheel(radius, mass=30, grip=1.0):
    """A tyre of peak grip `grip` that keeps most of it when it spins (SPIN_GRIP of the
    peak), so that more torque than the ground takes still pulls the truck on."""
    return comp("Wheel", radius=radius, suspensionDistance=0.3, spring=40000, damper=5000,
                targetPosition=0.5, mass=mass, forwardExtremumValue=grip,
                forwardAsymptoteValue=round(SPIN_GRIP * grip, 3), sidewaysExtremumValue=grip)


def engine_sound():
    """The engine's loop: the first AudioSource of a truck's root, which its audio drives."""
    return comp("AudioSource", clip=SOUNDS["engine"], loop=True, playOnAwake=False,
                spatialBlend=1)


def body(mass, centre):
    """A truck's rigid body, `mass` kg about its centre of mass at `centre`."""
    return comp("RigidBody", mass=mass, drag=0.1, angularDrag=0.05, interpolate=True,
                centerOfMass=centre)


def suspension(anti_roll):
    """Springs by natural frequency and damping, and an anti-roll bar of that stiffness on the
    front axle (wfl, wfr) and on the rear one (wrl, wrr)."""
    return [comp("EasySuspension", naturalFrequency=8, dampingRatio=0.7, forceShift=0.03,
                 setSuspensionDistance=True),
            comp("AntiRoll", WheelL=ref("wfl", "Wheel"), WheelR=ref("wfr", "Wheel"),
                 AntiRollValue=anti_roll),
            comp("AntiRoll", WheelL=ref("wrl", "Wheel"), WheelR=ref("wrr", "Wheel"),
                 AntiRollValue=anti_roll)]


def renderer(mesh, *materials):
    return comp("MeshRenderer", mesh=mesh, sharedMaterials=[ref(m, "Material") for m in materials])


def material(t, id_, name, parent, colour, shader="Standard"):
    t.obj(id_, name, parent=parent, components=[comp("Material", color=colour, shader=shader)])


def add_wheels(t, root, wheels, radius, grip, model, tyre, rim):
    """wheels: (id, name, x, y, z); each gets a visible model beside it, the wheel `model`
    drawn with the `tyre` and `rim` materials, its rim facing away from the body."""
    for id_, name, x, y, z in wheels:
        t.obj(id_, name, parent=root, position=[x, y, z], components=[wheel(radius, grip=grip)])
        t.obj(id_ + "M", name + "Model", parent=root, position=[x, y - 0.15, z])
        t.obj(id_ + "Mesh", name + "Mesh", parent=id_ + "M",
              rotation=[0, 180, 0] if x < 0 else None, components=[renderer(model, tyre, rim)])


def add_lens(t, id_, parent, mesh, mat, position=None, scale=None, rotation=None):
    o = t.obj(id_, "Lens", parent=parent, position=position, rotation=rotation,
              components=[renderer(mesh, mat)])
    if scale:
        o["scale"] = scale


def add_body_parts(t, root, length, light_z, tail_material, bed_front):
    """The bed's rails, lights, tail-light material, emitters and sounds."""
    bed = bed_front + length / 2
    t.obj("railL", "BedRailLeft", parent=root, position=[-1.15, 0.85, bed_front - bed / 2],
          components=[comp("BoxCollider", size=[0.1, 0.7, bed])])
    t.obj("railR", "BedRailRight", parent=root, position=[1.15, 0.85, bed_front - bed / 2],
          components=[comp("BoxCollider", size=[0.1, 0.7, bed])])
    t.obj("gate", "Tailgate", parent=root, position=[0, 0.85, -length / 2 + 0.05],
          components=[comp("BoxCollider", size=[2.4, 0.7, 0.1])])
    t.obj("brakeL", "BrakeLightLeft", parent=root, position=[-1.0, 0.2, light_z],
          components=[comp("Light", kind="Point", intensity=0, color="#FF2010", range=6)])
    t.obj("brakeR", "BrakeLightRight", parent=root, position=[1.0, 0.2, light_z],
          components=[comp("Light", kind="Point", intensity=0, color="#FF2010", range=6)])
    t.obj("reverseL", "ReverseLightLeft", parent=root, position=[-0.8, 0.2, light_z],
          components=[comp("Light", kind="Point", intensity=0, range=6)])
    t.obj("reverseR", "ReverseLightRight", parent=root, position=[0.8, 0.2, light_z],
          components=[comp("Light", kind="Point", intensity=0, range=6)])
    t.obj("tail", "TailLights", parent=root, position=[0, 0.2, light_z],
          components=[comp("Material", color=tail_material, shader="Lens")])
    material(t, "reverseMat", "ReverseLens", root, [0.85, 0.85, 0.8, 1], shader="Lens")
    for light in ("brakeL", "brakeR"):
        add_lens(t, light + "Lens", light, "models/Lens.glb", "tail", position=[0, 0, -0.02],
                 scale=[0.8, 1, 1])
    for light in ("reverseL", "reverseR"):
        add_lens(t, light + "Lens", light, "models/Lens.glb", "reverseMat",
                 position=[0, 0, -0.02], scale=[0.45, 1, 1])
    add_emitters(t, root, length)
    t.obj("crash", "CrashSound", parent=root, components=[
        comp("AudioSource", clip=SOUNDS["crash"], playOnAwake=False, spatialBlend=1)])
    t.obj("beeper", "ReversingBeeper", parent=root, position=[0, 0.5, -length / 2],
          components=[comp("AudioSource", clip=SOUNDS["beeper"], loop=True, playOnAwake=False,
                           spatialBlend=1)])


def add_emitters(t, root, length):
    """Exhaust smoke from the stack behind the cab (while pulling away slowly) and dust
    thrown up behind the rear wheels (at speed), both left in the world as the truck moves
    on, so they trail behind it. The controllers switch their emission."""
    t.obj("smoke", "ExhaustSmoke", parent=root, position=[1.1, 1.8, length / 2 - 2.2],
          rotation=[-90, 0, 0],  # puffs upwards
          components=[comp("ParticleEmitter", emitting=False, rate=25, lifetime=1.5,
                           startSize=0.4, startSpeed=1.5, startColor=[0.22, 0.22, 0.22, 0.7],
                           endColor=[0.55, 0.55, 0.55, 0], endSize=3.5, gravity=-0.1, drag=0.8,
                           angle=12, maxParticles=100, seed=11)])
    t.obj("dust", "RoadDust", parent=root, position=[0, -0.6, -length / 2],
          rotation=[-25, 180, 0],  # backwards and a little up, across both wheel tracks
          components=[comp("ParticleEmitter", emitting=False, rate=40, lifetime=2,
                           startSize=1.2, startSpeed=2, startColor=[0.7, 0.6, 0.45, 0.6],
                           endColor=[0.8, 0.72, 0.6, 0], endSize=3, gravity=-0.05, drag=1.2,
                           shape="Box", boxSize=[2.4, 0.3, 0.5], angle=35, maxParticles=200,
                           seed=23)])


def add_model(t, root, model, front):
    """The body's model in paint, chassis and glass, the wheels' materials and the
    headlamps on the cab's face at `front`."""
    material(t, "chassisMat", "ChassisPaint", root, [0.12, 0.12, 0.13, 1])
    material(t, "glassMat", "Glass", root, [0.1, 0.14, 0.18, 1])
    material(t, "tyreMat", "Rubber", root, [0.07, 0.07, 0.07, 1])
    material(t, "rimMat", "Rims", root, [0.62, 0.62, 0.64, 1])
    material(t, "headMat", "HeadlampLens", root, [0.95, 0.93, 0.8, 1], shader="Lens")
    t.obj("model", "Model", parent=root,
          components=[renderer("models/" + model + ".glb", "body", "chassisMat", "glassMat")])
    for side, x in (("L", -0.9), ("R", 0.9)):
        add_lens(t, "head" + side, root, "models/Headlight.glb", "headMat",
                 position=[x, 0.35, front + 0.02])


def add_headlights(t, root, position):
    """Dipped headlights at the truck's front, off until night (Headlamps switches them):
    one beam dipped a few degrees so that it lights the road from a few metres ahead to well
    past the chase camera's view of it."""
    beam = comp("Light", kind="Spot", intensity=HEADLIGHT_INTENSITY, range=HEADLIGHT_RANGE,
                spotAngle=HEADLIGHT_ANGLE)
    t.obj("headlights", "Headlights", parent=root, position=position,
          rotation=[HEADLIGHT_DIP, 0, 0], active=False, components=[beam])
    t.objects[0]["components"].append(comp("Headlamps", lights=ref("headlights")))


def add_paint(t, root, truck_id, colour):
    """The body's paint material, and the ColorLoader that sets it from the store."""
    t.obj("body", "Body", parent=root, position=[0, 0.5, 0],
          components=[comp("Material", color=colour, shader="Standard")])
    t.objects[0]["components"].append(
        comp("ColorLoader", Colors=PAINTS, mat=ref("body", "Material"), CarID=str(truck_id)))


def add_upgrades(t, root, power, step, top_speed, speed_step):
    """Engine power, top speed (mph) and seconds per fuel unit by upgrade level 0 to 10, and
    the rain the loader switches off in the garage."""
    t.obj("rain", "Rain", parent=root, position=[0, 6, 0],
          components=[comp("ParticleEmitter", emitting=False, rate=200, lifetime=1.2,
                           startSize=0.05, startSpeed=8)])
    t.objects[0]["components"].append(comp(
        "UpgradeLoader",
        enginePower=[power + step * i for i in range(11)],
        maxSpeed=[round(top_speed + speed_step * i, 1) for i in range(11)],
        fuelUpgrade=[round(0.3 + 0.03 * i, 2) for i in range(11)],
        rain=ref("rain")))


def hauler_template(truck_id, name="Hauler", mass=3200, power=1400, step=80, paint=0, grip=1.0,
                    top_speed=50, speed_step=1, model=None):
    """A 6x4 on VehicleController2017: steered front axle, two driven rear axles. `grip` is
    its tyres' friction, `top_speed` (mph) where its drag rises before any upgrade, and
    `speed_step` what a speed level adds. The gears pull alike, so the engine could drive the
    truck past the top speed of its last speed level: the drag that rises at `maxSpeed` is
    what holds it, and each speed level is felt (docs/trucks.md)."""
    t = Scene()
    length = 7.0
    t.obj("truck", name, tag="Player", components=[
        engine_sound(),
        body(mass, [0, -0.4, 0]),
        comp("BoxCollider", size=[2.5, 1.0, length]),
        comp("VehicleController2017", canControl=True,
             Wheel_Colliders=[ref(w, "Wheel") for w in ("wfl", "wfr", "wml", "wmr", "wrl", "wrr")],
             Wheel_Transforms=[ref(w + "M") for w in ("wfl", "wfr", "wml", "wmr", "wrl", "wrr")],
             steeringWheel=ref("steer"), enginePower=power, brakePower=power,
             gearsPower=[1.0] * 10,
             maxSteer=35, maxSpeed=top_speed, numberOfGears=10, GearShiftDelay=0.3,
             brakeLights=[ref("brakeL", "Light"), ref("brakeR", "Light")],
             reverseLights=[ref("reverseL", "Light"), ref("reverseR", "Light")],
             com=ref("com"), smoke=ref("smoke", "ParticleEmitter"),
             roadParticle=ref("dust", "ParticleEmitter"), smokeSpeedLimit=30,
             nextGearSpeed=120),
        comp("VehicleAudio2017", EngineSound=SOUNDS["engine"], gearShiftClip=SOUNDS["gear"],
             vehicleBackingUp=ref("beeper", "AudioSource"),
             crashSound=ref("crash", "AudioSource")),
        *suspension(anti_roll=8000),
    ])
    t.obj("cab", "Cab", parent="truck", position=[0, 1.1, 2.3],
          components=[comp("BoxCollider", size=[2.3, 1.3, 2.0])])
    t.obj("steer", "SteeringWheel", parent="cab", position=[-0.5, 0.1, 0.6])
    t.obj("com", "CentreOfMass", parent="truck", position=[0, -0.4, 0.2])
    add_wheels(t, "truck", [
        ("wfl", "WheelFrontLeft", -1.1, -0.4, 2.5), ("wfr", "WheelFrontRight", 1.1, -0.4, 2.5),
        ("wml", "WheelMiddleLeft", -1.1, -0.4, -1.0), ("wmr", "WheelMiddleRight", 1.1, -0.4, -1.0),
        ("wrl", "WheelRearLeft", -1.1, -0.4, -2.4), ("wrr", "WheelRearRight", 1.1, -0.4, -2.4),
    ], radius=0.55, grip=grip, model="models/HaulerWheel.glb", tyre="tyreMat", rim="rimMat")
    add_body_parts(t, "truck", length, -length / 2, "#801010", bed_front=1.3)
    add_paint(t, "truck", truck_id, PAINTS[paint])
    add_model(t, "truck", model or name, front=3.35)
    add_headlights(t, "truck", [0, 0.35, length / 2])
    add_upgrades(t, "truck", power, step, top_speed, speed_step)
    return t


def hauler():
    return hauler_template(0)


def heavy_hauler():
    """The hauler's heavier sister, the dearest truck: more weight, far more power for it,
    grippier tyres and a higher top speed."""
    return hauler_template(3, name="HeavyHauler", mass=4200, power=2600, step=120, paint=2,
                           grip=1.2, top_speed=70, speed_step=2)


# The tipper's motor power and its step a level, its top speed (mph) and a speed level's step.
TIPPER_POWER, TIPPER_STEP, TIPPER_TOP, TIPPER_SPEED_STEP = 1300, 100, 56, 4
# Its gears: from twice the top gear's ratio down to it. TruckController takes no throttle
# off at MaxSpeed, so the top speed is where the gear of the moment pulls as hard as the drag
# holds; a higher MaxSpeed spreads the gears over more speed, a lower gear pulls at the same
# speed, and the truck goes faster.
TIPPER_GEARS = [round(1.35 * 2 ** ((11 - g) / 11), 2) for g in range(12)]


def tipper():
    """A tandem-axle truck on TruckController: steered front axle, driven rear axle and an
    undriven one behind it."""
    t = Scene()
    length = 6.4
    t.obj("truck", "Tipper", tag="Player", components=[
        engine_sound(),
        body(2600, [0, -0.45, -1.1]),
        comp("BoxCollider", size=[2.4, 1.0, length]),
        comp("TruckController", canControl=True,
             Wheel_Colliders=[ref(w, "Wheel") for w in ("wfl", "wfr", "wrl", "wrr")],
             extra_Rear_Left_WC=ref("wxl", "Wheel"), extra_Rear_Right_WC=ref("wxr", "Wheel"),
             Wheel_Transforms=[ref(w + "M") for w in ("wfl", "wfr", "wrl", "wrr")],
             extra_Rear_Left_T=ref("wxlM"), extra_Rear_Right_T=ref("wxrM"),
             MaxSpeed=TIPPER_TOP, numberOfGears=12, GearShiftDelay=0.3,
             backLights=[ref("brakeL", "Light"), ref("brakeR", "Light")],
             frontLight=ref("headlights"), backLightMaterial=ref("tail", "Material"),
             SteeringWheelTransform=ref("steer"), reverseAlram=ref("beeper", "AudioSource"),
             motorPower=TIPPER_POWER, brakePower=1500, maxSteer=35, minSteer=10,
             CentreOfMass=[0, -0.45, -1.1], smoke=ref("smoke", "ParticleEmitter"),
             roadParticle=ref("dust", "ParticleEmitter"), smokeSpeedLimit=30,
             gearRatio=TIPPER_GEARS),
        comp("TruckAudio", EngineSound=SOUNDS["engine"], gearShiftClip=SOUNDS["gear"],
             PitchMin=0.4343, PitchMax=1.7, crashSound=ref("crash", "AudioSource")),
        *suspension(anti_roll=7000),
    ])
    t.obj("cab", "Cab", parent="truck", position=[0, 1.1, 2.0],
          components=[comp("BoxCollider", size=[2.3, 1.3, 1.8])])
    t.obj("steer", "SteeringWheel", parent="cab", position=[-0.5, 0.1, 0.5])
    add_headlights(t, "truck", [0, 0.3, length / 2])
    add_wheels(t, "truck", [
        ("wfl", "WheelFrontLeft", -1.05, -0.4, 2.2), ("wfr", "WheelFrontRight", 1.05, -0.4, 2.2),
        ("wrl", "WheelRearLeft", -1.05, -0.4, -1.4), ("wrr", "WheelRearRight", 1.05, -0.4, -1.4),
        ("wxl", "WheelExtraLeft", -1.05, -0.4, -2.6), ("wxr", "WheelExtraRight", 1.05, -0.4, -2.6),
    ], radius=0.5, grip=1.08, model="models/TipperWheel.glb", tyre="tyreMat", rim="rimMat")
    add_body_parts(t, "truck", length, -length / 2, "#901818", bed_front=1.1)
    add_paint(t, "truck", 1, PAINTS[4])
    add_model(t, "truck", "Tipper", front=3.0)
    add_upgrades(t, "truck", TIPPER_POWER, TIPPER_STEP, TIPPER_TOP, TIPPER_SPEED_STEP)
    return t


def add_trailer(t, parent=None, position=None, towed_by=None):
    """A two-axle flat trailer; `towed_by` names the body its hitch is tied to."""
    hitch = comp("HitchJoint", anchor=[0, -0.2, 3.6], pitchLimit=30, yawLimit=70, rollLimit=20)
    if towed_by:
        hitch["fields"]["connectedBody"] = ref(towed_by, "RigidBody")
    t.obj("trailer", "FlatTrailer", parent=parent, position=position, components=[
        comp("RigidBody", mass=900, drag=0.1, angularDrag=0.05, centerOfMass=[0, -0.3, 0]),
        comp("BoxCollider", size=[2.4, 0.6, 5.0]),
        hitch,
        comp("Trailer",
             Wheel_Colliders=[ref(w, "Wheel") for w in ("tfl", "tfr", "trl", "trr")],
             Wheel_Transforms=[ref(w + "M") for w in ("tfl", "tfr", "trl", "trr")],
             centerOfMass=[0, -0.3, 0], isActive=True),
    ])
    t.obj("bar", "Drawbar", parent="trailer", position=[0, -0.2, 3.0],
          components=[comp("BoxCollider", size=[0.2, 0.2, 1.2])])
    material(t, "tDeckMat", "Deck", "trailer", [0.45, 0.3, 0.18, 1])
    material(t, "tChassisMat", "ChassisPaint", "trailer", [0.12, 0.12, 0.13, 1])
    material(t, "tTyreMat", "Rubber", "trailer", [0.07, 0.07, 0.07, 1])
    material(t, "tRimMat", "Rims", "trailer", [0.62, 0.62, 0.64, 1])
    material(t, "tTailMat", "TailLens", "trailer", [0.6, 0.08, 0.06, 1], shader="Lens")
    t.obj("tModel", "Model", parent="trailer",
          components=[renderer("models/FlatTrailer.glb", "tDeckMat", "tChassisMat")])
    for side, x in (("L", -0.9), ("R", 0.9)):
        add_lens(t, "tTail" + side, "trailer", "models/Lens.glb", "tTailMat",
                 position=[x, -0.25, -2.67], scale=[0.8, 1, 1])
    add_wheels(t, "trailer", [
        ("tfl", "WheelFrontLeft", -1.05, -0.3, 1.2), ("tfr", "WheelFrontRight", 1.05, -0.3, 1.2),
        ("trl", "WheelRearLeft", -1.05, -0.3, -1.2), ("trr", "WheelRearRight", 1.05, -0.3, -1.2),
    ], radius=0.45, grip=1.0, model="models/TrailerWheel.glb", tyre="tTyreMat", rim="tRimMat")


def flat_trailer():
    """The trailer alone; a scene ties its hitch to the towing truck's body."""
    t = Scene()
    add_trailer(t)
    return t


def hauler_with_trailer():
    """The hauler towing the flat trailer, hitched 0.3 m behind its tail."""
    t = hauler_template(2, mass=3400, power=1700, step=90, paint=3, grip=1.1,
                        top_speed=45, speed_step=1, model="HaulerTrailer")
    add_trailer(t, parent="truck", position=[0, -0.15, -3.5 - 0.3 - 3.6], towed_by="truck")
    return t


TEMPLATES = {"Hauler": hauler, "HeavyHauler": heavy_hauler, "Tipper": tipper,
             "FlatTrailer": flat_trailer, "HaulerTrailer": hauler_with_trailer}


def main(argv=None):
    out = cli.parse(cli.parser(__file__, __doc__, "templates"), argv).out
    for name, build in TEMPLATES.items():
        build().write(os.path.join(out, name + ".json"))


if __name__ == "__main__":
    main()
