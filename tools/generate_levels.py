#!/usr/bin/env python3
"""Writes data/levels.json, the table of the 60 levels, from a few tuning curves and a fixed seed.

    python3 tools/generate_levels.py            # rewrite data/levels.json
    python3 tools/generate_levels.py --check    # exit 1 if data/levels.json differs from what this writes
    python3 tools/generate_levels.py --summary  # one line per level: rise speed, stage seconds, enemies, kinds

Standard library only. Every draw goes through random.random() of a per-level generator, whose sequence Python
keeps stable across versions, so the file is reproducible.

The playfield the numbers are made for: world x about -3.5..3.5 across the 9:16 reference screen, the camera shows
7 units above and below the player, the world rises at the level's speed (1..2.5 units/s), and each stage lasts
about 20..35 s at that speed. A stage's enemies all spawn when it starts, relative to the player's z; each is put
so far ahead that it enters at the top edge at its own moment of the stage. Their moments are spread from the start
of the stage up to its finish line, never more than about three seconds apart, so the screen is never empty for
long; two waves together stay within the enemy pool, so the last enemies of a wave may still be in play when the
next one spawns.

Difficulty follows p = (level - 1) / 59 with a small five-level saw-tooth, so a hard level is followed by a
breather: more and faster enemies, more diagonal and aiming movers, more full spins, faster spins, and weapon
kinds from light to heavy, one new kind every two to three levels from level 1 to level 39.

Pickups and hazards come one kind at a time (boosters, then bombs, time bombs and black holes; see the section
below), each alone in the wave that introduces it, within the pool sizes of the level scene, and draw from a
generator of their own. A played level holds one black hole at most, the harshest hazard of all. Weapon kinds too: the first wave of the level that introduces a kind carries that kind alone.
"""

import json
import math
import random
import sys
from pathlib import Path

SEED = 4_2025
LEVEL_COUNT = 60
STAGE_COUNT = 4
OUTPUT = Path(__file__).resolve().parent.parent / "data" / "levels.json"

# About one level in six; never level 1 (tutorial), never a level whose completion does more than advance in the
# level scene (3, 5, 10, 15, 20, 25, 30), never the level before a bonus level (3, 7, 13, 17, 26: the boss scene
# goes straight on to the level scene) and never two in a row (the boss scene always continues in the level scene).
BOSS_LEVELS = (11, 16, 22, 28, 34, 40, 45, 50, 55, 60)
BOSS_KIND_COUNT = 3

# Weapon kinds from light to heavy, with the level that introduces each (never a boss level).
WEAPON_INTRODUCTIONS = (
    ("flail", 1),
    ("chainHammer", 3),
    ("chainBat", 5),
    ("chainAxe", 7),
    ("chainKnifeSmall", 9),
    ("flail_2Heads", 12),
    ("chainKnifeBig", 14),
    ("fullHammer", 17),
    ("fullBat", 19),
    ("rodKnifeSmall", 21),
    ("fullAxe", 23),
    ("rodKnifeBig", 25),
    ("chainHammerBlack", 27),
    ("flail_3Heads", 29),
    ("fullHammerBlack", 31),
    ("flail_4Heads", 33),
    ("headerLayers", 36),
    ("header_roundRot", 39),
)

# From this level on a few enemies draw their kind when they are configured (kinds 1..14, all known by then).
RANDOM_KIND_FROM_LEVEL = 42

CAMERA_HALF_HEIGHT = 7.0
SPAWN_AHEAD = CAMERA_HALF_HEIGHT + 1.0  # an enemy entering "now" starts one unit above the top edge
LANE_HALF_WIDTH = 2.4  # straight movers keep their chains inside the strip of the player (x within +-3.5)
# The wave's last enemy enters this long before the stage's finish line, and the next wave's first this long after
# it: an enemy struck as it enters leaves the screen empty across the line for no more than their sum and the
# spacing's jitter.
LAST_ENTRY_BEFORE_LINE = 1.0
FIRST_ENTRY_AFTER_LINE = 0.5
MOST_ENEMIES_PER_WAVE = 13  # two waves in play at once stay within the scene's pool of 28
MAX_DIAGONAL_DRIFT = 11.0  # keeps the start of a diagonal mover within a readable distance of the playfield


class Draw:
    """Random draws built on random.random() alone."""

    def __init__(self, seed):
        self.rng = random.Random(seed)

    def real(self, low, high):
        return low + (high - low) * self.rng.random()

    def integer(self, low, high):  # inclusive
        return min(high, low + int(self.rng.random() * (high - low + 1)))

    def chance(self, probability):
        return self.rng.random() < probability

    def pick(self, items):
        return items[self.integer(0, len(items) - 1)]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.integer(0, i)
            items[i], items[j] = items[j], items[i]

    def weighted(self, items, weights):
        target = self.rng.random() * sum(weights)
        for item, weight in zip(items, weights):
            target -= weight
            if target < 0:
                return item
        return items[-1]


def r2(value):
    value = round(value, 2)
    return 0.0 if value == 0 else value


TOP_DIFFICULTY = 0.7  # level 60's share of the hardest settings the curves below describe; the expert still finishes it


def difficulty(level):
    p = TOP_DIFFICULTY * (level - 1) / (LEVEL_COUNT - 1)
    saw = ((level - 1) % 5 - 2) * 0.01
    return min(1.0, max(0.0, p + saw))


def vector(x, z):
    return {"x": r2(x), "y": 0.0, "z": r2(z)}


# ---------------------------------------------------------------------------------------------------------------
# Weapons


def introduced_by(level):
    return [(rank, name, intro) for rank, (name, intro) in enumerate(WEAPON_INTRODUCTIONS) if intro <= level]


def new_kind_of(level):
    return next((name for name, intro in WEAPON_INTRODUCTIONS if intro == level), None)


SLOW_LEVELS = range(1, 16)  # the first levels, whose enemies come slowest


def largest_entry_gap(level, pe):
    """Seconds between the entries of two neighbouring enemies of a wave at most, a little less in later levels.
    In the slow levels an enemy struck as soon as it shows leaves the screen empty longest, so their enemies come
    closer together."""
    return 2.5 if level in SLOW_LEVELS else 3.0 - 0.6 * pe


def choose_kind(draw, level, wave, position):
    new_kind = new_kind_of(level)
    # The wave that introduces a kind shows it alone, so the player learns it before it comes mixed.
    if new_kind and (wave == 0 or position == 0 or draw.chance(0.35)):
        return new_kind
    if level >= RANDOM_KIND_FROM_LEVEL and draw.chance(0.1):
        return "random"
    known = introduced_by(level)
    # Heavier kinds weigh more, and the last few introduced more still, so each new kind keeps coming back.
    weights = [1.0 + 0.3 * rank + (2.0 if level - intro < 7 else 0.0) for rank, _, intro in known]
    return draw.weighted([name for _, name, _ in known], weights)


def weapon_fields(draw, level, kind, pe):
    if kind == "flail":
        # From level 9 on the game draws the chain length itself; the data still names one.
        size = 1 + (level - 1) // 3 if level <= 8 else draw.integer(1, 4)
    else:
        size = 1
    heads = min(4, 2 + (level - 36) // 8) if kind == "headerLayers" else 1
    header_type = draw.integer(1, 3) if kind == "header_roundRot" else 1
    header_spin = draw.integer(1, 1 + round(2 * pe)) if kind in ("headerLayers", "header_roundRot") else 1
    return {"npcSize": size, "noOfHeaderObjs": heads, "headerType": header_type, "header_RotSpeed": header_spin}


def rotation_fields(draw, level, pe):
    full_share = 0.0 if level < 5 else 0.15 + 0.5 * pe
    # Swinging weapons come in step by step over the first levels.
    semi_share = min(0.35, 0.06 * (level - 1)) * (1.0 - 0.5 * pe)
    roll = draw.real(0, 1)
    if roll < full_share:
        kind, speed = "full", r2(round(draw.real(3.0, 4.5) + 8.0 * pe, 1))
    elif roll < full_share + semi_share:
        kind, speed = "semi", 5.0
    else:
        kind, speed = "noRotation", 5.0
    return {
        "restRotationPosture": draw.integer(1, 4),
        "rotationType": kind,
        "rotationSpeed": speed,
        "rotationDirection": draw.pick(["clockwise", "antiClockwise"]),
        "haveRandomRotationDirection": kind == "full" and pe > 0.4 and draw.chance(0.3),
    }


# ---------------------------------------------------------------------------------------------------------------
# Movement and placement


def enemy(draw, level, wave, position, pe, movement, speed, place, diagonal_angle=150.0):
    introducing = wave == 0 and new_kind_of(level) is not None
    record = {
        "activationDelayTime": 0.0,
        "initialPosition": place,
        "movementType": movement,
        "diagonalAngle": r2(diagonal_angle),
        "movementSpeed": r2(speed),
    }
    record.update(rotation_fields(draw, level, pe))
    if introducing and record["rotationType"] == "full":
        # A new kind is first met without full spins, so its shape and reach can be read.
        record["rotationType"], record["rotationSpeed"], record["haveRandomRotationDirection"] = "semi", 5.0, False
    kind = choose_kind(draw, level, wave, position)
    record["npcType"] = kind
    record.update(weapon_fields(draw, level, kind, pe))
    return record


def group_sizes(draw, count, pe, beats_needed):
    """Sizes of the groups that enter together: at least `beats_needed` groups, so the entries stay close."""
    largest = 1 if pe < 0.15 else 2 if pe < 0.65 else 3
    groups = min(count, max(beats_needed, -(-count // largest)))
    sizes = [1] * groups
    for _ in range(count - groups):
        open_groups = [i for i, size in enumerate(sizes) if size < largest]
        sizes[draw.pick(open_groups)] += 1
    return sizes


def lane_positions(draw, size, level, previous_x):
    if size == 1:
        # A lone enemy keeps a lane's width away from the one before it, so singles do not queue in one line.
        reach = 1.5 if level == 1 else LANE_HALF_WIDTH - 0.2
        x = draw.real(-reach, reach)
        for _ in range(4):
            if abs(x - previous_x) >= 1.0:
                break
            x = draw.real(-reach, reach)
        return [x]
    if size == 2:
        pair = [draw.real(-LANE_HALF_WIDTH, -0.8), draw.real(0.8, LANE_HALF_WIDTH)]
        return pair if draw.chance(0.5) else pair[::-1]
    return [draw.real(-LANE_HALF_WIDTH, -1.8), draw.real(-0.4, 0.4), draw.real(1.8, LANE_HALF_WIDTH)]


def straight_place(x, enter_time, rise, speed):
    return vector(x, SPAWN_AHEAD + enter_time * (rise + speed))


def diagonal_place(draw, enter_time, rise, speed, pe):
    """A diagonal mover that crosses near the middle of the strip as it reaches the player."""
    from_left = draw.chance(0.5)
    cross_x = draw.real(-1.2, 1.2)
    slant = math.radians(draw.real(20.0, 28.0 + 10.0 * pe))  # from straight down
    for _ in range(2):
        closing = rise + speed * math.cos(slant)
        ahead = SPAWN_AHEAD + enter_time * closing
        pass_time = ahead / closing
        drift = speed * math.sin(slant) * pass_time
        if drift <= MAX_DIAGONAL_DRIFT:
            break
        slant = max(math.radians(10.0), math.asin(min(1.0, MAX_DIAGONAL_DRIFT / (speed * pass_time))))
    start_x = cross_x - drift if from_left else cross_x + drift
    # A heading about y turns +z toward +x: 180 - slant travels down and right, 180 + slant down and left.
    angle = 180.0 - math.degrees(slant) if from_left else 180.0 + math.degrees(slant)
    return vector(start_x, ahead), angle


def closing_speed(rise, speed, movement, angle):
    if movement == "diagonal":
        return rise - speed * math.cos(math.radians(angle))
    return rise + speed


def wave_enemies(draw, level, wave, count, stage_seconds, rise, pe):
    base_speed = 0.6 + 1.8 * pe
    introducing = wave == 0 and new_kind_of(level) is not None
    diagonal_share = 0.0 if level < 4 else 0.15 + 0.25 * pe
    aiming = 0
    if level >= 8 and not introducing and draw.chance(0.25 + 0.6 * pe):
        aiming = 2 if level >= 35 and draw.chance(0.3) else 1

    if wave == 0:
        first_entry = 2.0 if level == 1 else 1.0
    else:
        first_entry = FIRST_ENTRY_AFTER_LINE
    last_entry = stage_seconds - LAST_ENTRY_BEFORE_LINE
    beats_needed = math.ceil((last_entry - first_entry) / largest_entry_gap(level, pe)) + 1
    placed = min(MOST_ENEMIES_PER_WAVE, max(beats_needed, count - aiming))
    aiming = min(aiming, MOST_ENEMIES_PER_WAVE - placed)

    records = []
    sizes = group_sizes(draw, placed, pe, beats_needed)
    spacing = (last_entry - first_entry) / max(1, len(sizes) - 1)
    previous_x = 99.0
    for beat, size in enumerate(sizes):
        beat_entry = first_entry + beat * spacing + draw.real(-0.05, 0.05) * spacing
        lanes = lane_positions(draw, size, level, previous_x)
        previous_x = lanes[-1]
        for x in lanes:
            position = len(records)
            # The wave that introduces a kind comes a little slower and straight.
            # Level 1's enemies all come at one speed, so they keep the spacing of their entries.
            spread = 0.0 if level == 1 else 0.15
            speed = base_speed * draw.real(1.0 - spread, 1.0 + spread) * (0.8 if introducing else 1.0)
            if draw.chance(diagonal_share) and not introducing:
                speed *= 1.1
                movement = "diagonal"
            else:
                movement = "straightLine"
            enter = min(last_entry, max(first_entry, beat_entry) + draw.real(0.0, 0.1))
            if movement == "diagonal":
                place, angle = diagonal_place(draw, enter, rise, speed, pe)
                records.append(enemy(draw, level, wave, position, pe, movement, speed, place, angle))
            else:
                place = straight_place(x, enter, rise, speed)
                records.append(enemy(draw, level, wave, position, pe, movement, speed, place))
    for _ in range(aiming):
        # Aiming movers pick their own spawn point when they appear; the position is not read.
        speed = base_speed * draw.real(0.7, 0.9)
        records.append(enemy(draw, level, wave, len(records), pe, "randomTowardsPlayer", speed, vector(0.0, 0.0)))
    return records


# ---------------------------------------------------------------------------------------------------------------
# Pickups and hazards of a wave
#
# They are placed when their wave starts, at z ahead of the camera, and reuse the scene's pools by index, so no
# wave lists more of a kind than its pool holds. Boosters come from the first level; bombs from level 2 wave 2
# (whose bomb warning announces them), the digit time bombs from level 5, the needle time bombs from level 7 and
# black holes from level 10 (whose holes show their alert). A time bomb counts from its placement, so its count is
# chosen to run out about when the bomb reaches the player.

POOL_SIZES = {  # as game/levels/LevelPickupPools.h
    "numberOfPowerBoosters": 3,
    "numberOfWaveBoosters": 3,
    "numberOfBombPickUps": 6,
    "type1NumberOfTimeBombPickUps": 3,
    "type2NumberOfTimeBombPickUps": 3,
    "numberOfBlackHolePickUps": 2,
}
FIRST_BOMB = (2, 1)  # level 2, wave index 1: wave 2
DIGIT_TIME_BOMBS_FROM = 5
NEEDLE_TIME_BOMBS_FROM = 7
BLACK_HOLES_FROM = 10
PICKUP_STREAM = 500  # pickups draw from their own generator, so the enemies do not depend on them
NEAREST_PICKUP, FARTHEST_PICKUP = 8.0, 28.0  # z ahead of the camera
MOST_HAZARDS_PER_WAVE = 3  # bombs, time bombs and black holes, each in a stretch of its own along z
# Bombs and black holes keep to a side of the strip, alternating, so a lane as wide as the flail's reach stays
# free on the other side.
HAZARD_SIDE_MIN_X = 2.0
EXPLODE_TIMES = (5, 10)
BOOSTER_TYPES = 5
BOMB_TYPES = 6  # the sixth is never drawn at random by the game, only asked for by number
# A wider row keeps nearer the middle: the game's own random places use these ranges too.
HALF_RANGE_FOR_WIDTH = {1: 2.8, 2: 2.0, 3: 0.0}


def empty_pickups():
    return {kind: [] for kind in POOL_SIZES}


def booster_counts(draw, level, wave_index, pe):
    power = (1 if draw.chance(0.55) else 0) + (1 if pe > 0.45 and draw.chance(0.3) else 0)
    wave = (1 if draw.chance(0.45) else 0) + (1 if pe > 0.6 and draw.chance(0.25) else 0)
    # Level 1 shows the power booster alone in its first wave and the wave booster alone in its second.
    if level == 1 and wave_index < 2:
        return (1, 0) if wave_index == 0 else (0, 1)
    # Most waves bring a booster; the first levels always do.
    if power + wave == 0 and (level <= 3 or not draw.chance(0.15)):
        if draw.chance(0.5):
            power = 1
        else:
            wave = 1
    return power, wave


def bomb_count(draw, level, wave, pe):
    if (level, wave) < FIRST_BOMB:
        return 0
    if level == FIRST_BOMB[0]:
        return 1
    return max(1, min(5, round(1.0 + 3.5 * pe + draw.real(-1.0, 1.0))))


def hazard_count(draw, level, wave, pe, introduced_at, introducing_wave, chance, second_from, second_chance):
    """One of the kind in its introducing wave, then now and then, and sometimes two in the harder levels."""
    if level < introduced_at:
        return 0
    first = level == introduced_at and wave == introducing_wave
    count = 1 if first or (level > introduced_at and draw.chance(chance)) else 0
    return count + (1 if count and pe > second_from and draw.chance(second_chance) else 0)


HAZARD_INTRODUCTIONS = {  # (level, wave index): the hazard list that wave introduces, alone among the hazards
    FIRST_BOMB: "numberOfBombPickUps",
    (DIGIT_TIME_BOMBS_FROM, 1): "type1NumberOfTimeBombPickUps",
    (NEEDLE_TIME_BOMBS_FROM, 2): "type2NumberOfTimeBombPickUps",
    (BLACK_HOLES_FROM, 2): "numberOfBlackHolePickUps",
}
HAZARD_KINDS = ("numberOfBombPickUps", "type1NumberOfTimeBombPickUps", "type2NumberOfTimeBombPickUps",
                "numberOfBlackHolePickUps")


MOST_BLACK_HOLES_PER_LEVEL = 1  # a hole costs two health points, or the run: more made a level far harder than its neighbours


def pickup_counts(draw, level, wave, pe, holes_before=0):
    power, wave_boosters = booster_counts(draw, level, wave, pe)
    bombs = bomb_count(draw, level, wave, pe)
    digit = hazard_count(draw, level, wave, pe, DIGIT_TIME_BOMBS_FROM, 1, 0.3 + 0.3 * pe, 0.5, 0.3)
    needle = hazard_count(draw, level, wave, pe, NEEDLE_TIME_BOMBS_FROM, 2, 0.25 + 0.3 * pe, 0.6, 0.25)
    holes = hazard_count(draw, level, wave, pe, BLACK_HOLES_FROM, 2, 0.08 + 0.12 * pe, 0.75, 0.2)
    holes = min(holes, MOST_BLACK_HOLES_PER_LEVEL - holes_before)
    # Hazards keep a flail's reach apart along the wave, so there is always a way past each of them; bombs give
    # way first, down to one.
    room = MOST_HAZARDS_PER_WAVE - (digit + needle + holes)
    bombs = max(min(bombs, 1), min(bombs, room))
    counts = {
        "numberOfPowerBoosters": power,
        "numberOfWaveBoosters": wave_boosters,
        "numberOfBombPickUps": bombs,
        "type1NumberOfTimeBombPickUps": digit,
        "type2NumberOfTimeBombPickUps": needle,
        "numberOfBlackHolePickUps": holes,
    }
    introduced = HAZARD_INTRODUCTIONS.get((level, wave))
    if introduced:
        for kind in HAZARD_KINDS:
            if kind != introduced:
                counts[kind] = 0
    while sum(counts[kind] for kind in HAZARD_KINDS) > MOST_HAZARDS_PER_WAVE:
        kind = next(kind for kind in HAZARD_KINDS if counts[kind] > 0)
        counts[kind] -= 1
    assert all(counts[kind] <= POOL_SIZES[kind] for kind in POOL_SIZES), (level, wave, counts)
    return counts


def z_slots(draw, count):
    """Places along the wave, evenly spread over the pickup band and jittered a little."""
    step = (FARTHEST_PICKUP - NEAREST_PICKUP) / count
    return [NEAREST_PICKUP + (i + 0.5 + draw.real(-0.25, 0.25)) * step for i in range(count)]


def row_width(draw, level):
    if level >= 20 and draw.chance(0.15):
        return 3
    return 2 if level >= 8 and draw.chance(0.4) else 1


def row_look(draw, level, types, type_key, random_key):
    width = row_width(draw, level)
    random_type = level >= 15 and draw.chance(0.2 + 0.5 * difficulty(level))
    highest = types if types == BOOSTER_TYPES or level >= 30 else types - 1
    return width, {type_key: draw.integer(1, highest), random_key: random_type}


def row(draw, level, z, types, type_key, random_key, side=None):
    width, look = row_look(draw, level, types, type_key, random_key)
    if side is not None:
        # A bomb row wider than one would leave no way past for a flail of the player's reach.
        width = 1
        x = side * draw.real(HAZARD_SIDE_MIN_X, HALF_RANGE_FOR_WIDTH[1])
    else:
        half = HALF_RANGE_FOR_WIDTH[width]
        x = draw.real(-half, half) if half else 0.0
    record = {
        "spawnPosition": vector(x, z),
        "haveRandomPosition": False,
        "boosterWidth": width,
    }
    record.update(look)
    return record


def time_bomb(draw, level, z, rise, side):
    # The first count step comes at placement and the blast N - 1 s later; by then the bomb should be near the
    # player, about one and a half units ahead of the camera's centre.
    meets_player = round((z - 1.5) / rise) + 1
    explode = min(EXPLODE_TIMES[1], max(EXPLODE_TIMES[0], meets_player + draw.integer(-1, 1)))
    orbit = 1
    if level >= 9 and draw.chance(0.4):
        orbit = 3 if level >= 25 and draw.chance(0.25) else 2
    half = 1.0 if orbit == 3 else 1.5
    return {"spawnPosition": vector(side * draw.real(0.5, half), z), "explodeTime": explode, "orbitAreaSize": orbit}


def black_hole(draw, z, side):
    return {"spawnPosition": vector(side * draw.real(HAZARD_SIDE_MIN_X - 0.2, 2.5), z), "haveRandomPosition": False}


def hazard_slots(draw, count, ideal, timed, rise):
    """Places of a wave's hazards along z: one stretch of the pickup band each, a flail's reach apart or more. The
    time bombs take the stretches nearest the place from which they reach the player within their counts."""
    step = (FARTHEST_PICKUP - NEAREST_PICKUP) / count
    slots = [NEAREST_PICKUP + (i + 0.5 + draw.real(-0.1, 0.1)) * step for i in range(count)]
    by_fit = sorted(range(count), key=lambda i: abs(slots[i] - ideal))
    # A time bomb must blast while it is in view, within the longest count it can show.
    farthest_timed = CAMERA_HALF_HEIGHT - 1.0 + rise * (EXPLODE_TIMES[1] - 1)
    timed_slots = [min(slots[i], farthest_timed) for i in by_fit[:timed]]
    return timed_slots, [slots[i] for i in sorted(by_fit[timed:])]


def booster_slots(draw, count, taken):
    """Places of the boosters, between the hazards and a little apart from them."""
    slots = []
    for z in z_slots(draw, count):
        for _ in range(8):
            if all(abs(z - t) >= 1.5 for t in taken + slots):
                break
            z = draw.real(NEAREST_PICKUP, FARTHEST_PICKUP)
        else:
            # The draws found no free place: take the one farthest from the others along the band.
            others = taken + slots
            places = [NEAREST_PICKUP + 0.25 * i for i in range(int((FARTHEST_PICKUP - NEAREST_PICKUP) / 0.25) + 1)]
            if others and not all(abs(z - t) >= 1.5 for t in others):
                z = max(places, key=lambda p: min(abs(p - t) for t in others))
        slots.append(z)
    return slots


def wave_pickups(draw, level, wave, rise, pe, holes_before=0):
    counts = pickup_counts(draw, level, wave, pe, holes_before)
    pickups = empty_pickups()
    hazards = sum(counts[kind] for kind in HAZARD_KINDS)
    boosters = counts["numberOfPowerBoosters"] + counts["numberOfWaveBoosters"]
    timed_slots, other_slots = [], []
    if hazards:
        timed = counts["type1NumberOfTimeBombPickUps"] + counts["type2NumberOfTimeBombPickUps"]
        timed_slots, other_slots = hazard_slots(draw, hazards, 1.5 + rise * 6.5, timed, rise)
    # Neighbouring hazards lie on opposite sides of the strip.
    first_side = 1 if draw.chance(0.5) else -1
    sides = {z: first_side * (1 if i % 2 == 0 else -1) for i, z in enumerate(sorted(timed_slots + other_slots))}
    for _ in range(counts["type1NumberOfTimeBombPickUps"]):
        z = timed_slots.pop()
        pickups["type1NumberOfTimeBombPickUps"].append(time_bomb(draw, level, z, rise, sides[z]))
    for _ in range(counts["type2NumberOfTimeBombPickUps"]):
        z = timed_slots.pop()
        pickups["type2NumberOfTimeBombPickUps"].append(time_bomb(draw, level, z, rise, sides[z]))
    draw.shuffle(other_slots)
    for _ in range(counts["numberOfBombPickUps"]):
        z = other_slots.pop()
        record = row(draw, level, z, BOMB_TYPES, "bombBoosterType", "haveRandomBombBoosterType", sides[z])
        pickups["numberOfBombPickUps"].append(record)
    for _ in range(counts["numberOfBlackHolePickUps"]):
        z = other_slots.pop()
        pickups["numberOfBlackHolePickUps"].append(black_hole(draw, z, sides[z]))
    if boosters:
        free = booster_slots(draw, boosters, list(sides))
        draw.shuffle(free)
        for _ in range(counts["numberOfPowerBoosters"]):
            record = row(draw, level, free.pop(), BOOSTER_TYPES, "powerBoosterType", "haveRandomPowerBoosterType")
            pickups["numberOfPowerBoosters"].append(record)
        for _ in range(counts["numberOfWaveBoosters"]):
            record = row(draw, level, free.pop(), BOOSTER_TYPES, "waveBoosterType", "haveRandomWaveBoosterType")
            pickups["numberOfWaveBoosters"].append(record)
    return pickups


# ---------------------------------------------------------------------------------------------------------------
# Levels


# Bosses by kind, as the boss scene builds them. A fight lasts as many strikes as the boss's health holds, and one
# sweep in five registers, so a strike takes about 3.6 s however the player steers: what steering buys is keeping
# the ball off the boss's arms and flails, and a fight must last long enough for a finger held still to fall to
# them. For each kind, fight by fight: the health a body strike takes and how much faster than the kind's own
# speed its arms spin. The golem's lone mace is the easiest to keep off, so its fights are the longest; the
# hornet's reversing arm and thrown flails strike a still ring most often; the kraken's fight lasts as long as its
# weak spots take to break, so only a faster spin makes a later kraken harder.
BOSS_STRENGTH = {
    1: ((4, 4, 4, 4), (1.0, 1.2, 1.4, 1.6)),
    2: ((7, 7, 7), (1.9, 1.95, 2.0)),
    3: ((6, 6, 6), (2.3, 2.6, 2.75)),
}


def boss_properties(boss_index):
    if boss_index is None:
        return {"bossType": 1, "randomType": False, "damagePoints": 10, "spinSpeedFactor": 1.0}
    kind = boss_index % BOSS_KIND_COUNT + 1
    fight = boss_index // BOSS_KIND_COUNT
    damage, spin = BOSS_STRENGTH[kind]
    return {"bossType": kind, "randomType": False, "damagePoints": damage[fight], "spinSpeedFactor": spin[fight]}


# Levels whose first draw of enemies came out far harder than their neighbours' when the autoplay bot played them
# (tools/autoplay_bot), or that the expert bot lost at a seed: each takes the draw this many steps on instead.
REDRAWN_LEVELS = {21: 2, 49: 3}


def level_record(level):
    draw = Draw(SEED * 1000 + level + 1000 * REDRAWN_LEVELS.get(level, 0))
    pickup_draw = Draw(SEED * 1000 + PICKUP_STREAM + level)
    pe = difficulty(level)
    rise = round(1.0 + 1.5 * pe, 1)
    boss_index = BOSS_LEVELS.index(level) if level in BOSS_LEVELS else None
    waves = []
    finish_line = 0
    for wave in range(STAGE_COUNT):
        seconds = 21.0 + 10.0 * pe + 1.0 * wave + draw.real(-1.0, 1.0)
        length = max(1, round(seconds * rise))
        finish_line += length
        count = 2 + round(9 * pe) + (0, 1, 1, 2)[wave]
        record = {"totalWaveLength": finish_line}
        # A boss level is fought in the boss scene and never plays its waves; they are drawn all the same, so that
        # every level's record reads alike.
        holes_before = 0 if boss_index is not None else sum(len(w["numberOfBlackHolePickUps"]) for w in waves)
        record.update(wave_pickups(pickup_draw, level, wave, rise, pe, holes_before))
        record["containsRandomEnemyType"] = False
        record["numberOfEnemies"] = wave_enemies(draw, level, wave, count, length / rise, rise, pe)
        waves.append(record)
    return {
        "levelRiseUpSpeed": rise,
        "isBossLevel": boss_index is not None,
        "bossProperties": boss_properties(boss_index),
        "powerIncrease_SR": 3 if pe < 0.35 else 2,
        # The health-taking pickups the scene drops in on its own fall at random places: at more than one in 40 s
        # they came level with the table's hazards often enough to close the way past them.
        "powerDecrease_SR": 1,
        "numberOfWaves": waves,
    }


def table():
    return {"levelNumber": [level_record(level) for level in range(1, LEVEL_COUNT + 1)]}


# ---------------------------------------------------------------------------------------------------------------
# Output: two-space indentation, keys in record order, vectors and empty lists on one line.


def render(value, depth=0):
    pad = "  " * depth
    inner = "  " * (depth + 1)
    if isinstance(value, dict):
        if list(value) == ["x", "y", "z"]:
            return "{" + ", ".join(f'"{k}": {json.dumps(v)}' for k, v in value.items()) + "}"
        body = ",\n".join(f"{inner}{json.dumps(k)}: {render(v, depth + 1)}" for k, v in value.items())
        return "{\n" + body + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        return "[\n" + ",\n".join(inner + render(v, depth + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


def summary(data):
    for number, level in enumerate(data["levelNumber"], start=1):
        rise = level["levelRiseUpSpeed"]
        lines = [w["totalWaveLength"] for w in level["numberOfWaves"]]
        seconds = [round((b - a) / rise) for a, b in zip([0] + lines, lines)]
        enemies = [len(w["numberOfEnemies"]) for w in level["numberOfWaves"]]
        kinds = sorted({e["npcType"] for w in level["numberOfWaves"] for e in w["numberOfEnemies"]})
        boss = " boss" if level["isBossLevel"] else ""
        print(f"{number:2}{boss:5} rise {rise:.1f}  stages {seconds} s  enemies {enemies}  {', '.join(kinds)}")


def main(arguments):
    text = render(table()) + "\n"
    if arguments == ["--check"]:
        if OUTPUT.read_text() != text:
            print(f"{OUTPUT} differs from the generator's output; run tools/generate_levels.py")
            return 1
        print(f"{OUTPUT} is up to date")
        return 0
    if arguments == ["--summary"]:
        summary(json.loads(text))
        return 0
    if arguments:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text(text)
    print(f"wrote {OUTPUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
