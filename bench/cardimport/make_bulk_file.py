#!/usr/bin/env python3
"""Writes a Scryfall-shaped bulk file ("Default Cards" layout) of at least the
given size in MB: one JSON array of card objects with every field cardimport
reads, and the many fields it passes over. Usage: make_bulk_file.py OUT [MB]"""
import json
import random
import sys

SETS = ["lea", "leb", "2ed", "arn", "atq", "3ed", "leg", "drk", "fem", "4ed", "ice", "chr", "hml",
        "m19", "dom", "war", "eld", "thb", "iko", "znr", "khm", "stx", "afr", "mid", "vow", "neo"]
TYPES = ["Creature \u2014 Elf Druid", "Instant", "Sorcery", "Enchantment \u2014 Aura", "Artifact",
         "Land", "Legendary Creature \u2014 Human Wizard", "Artifact Creature \u2014 Golem"]
WORDS = ("target creature player damage draw card flying trample each opponent battlefield "
         "sacrifice graveyard library counter spell token life gain lose mana add").split()


def card(rng, i):
    name = "Card %d %s" % (i % 9000, rng.choice(WORDS).title())
    text = "\n".join(" ".join(rng.choice(WORDS) for _ in range(rng.randint(6, 18))) + "."
                     for _ in range(rng.randint(1, 4)))
    o = {
        "object": "card", "id": "%08x-0000-4000-8000-%012x" % (i, i), "oracle_id": "%032x" % i,
        "multiverse_ids": [i], "mtgo_id": i, "tcgplayer_id": i, "cardmarket_id": i,
        "name": name, "lang": "en" if rng.random() < 0.9 else "de", "released_at": "1994-01-01",
        "uri": "https://api.example.invalid/cards/%d" % i,
        "scryfall_uri": "https://example.invalid/card/%d" % i, "layout": "normal",
        "highres_image": True, "image_status": "highres_scan",
        "image_uris": {k: "https://img.example.invalid/%s/%d.jpg" % (k, i)
                       for k in ("small", "normal", "large", "png", "art_crop", "border_crop")},
        "mana_cost": "{%d}{G}{G}" % rng.randint(0, 6), "cmc": 3.0, "type_line": rng.choice(TYPES),
        "oracle_text": text, "power": "2", "toughness": "2", "colors": ["G"], "color_identity": ["G"],
        "keywords": ["Flying"] if rng.random() < 0.2 else [],
        "legalities": {f: rng.choice(["legal", "not_legal"]) for f in (
            "standard", "future", "historic", "gladiator", "pioneer", "explorer", "modern", "legacy",
            "pauper", "vintage", "penny", "commander", "oathbreaker", "brawl", "alchemy", "duel")},
        "games": ["paper", "mtgo"], "reserved": False, "foil": True, "nonfoil": True,
        "finishes": ["nonfoil", "foil"], "oversized": False, "promo": False, "reprint": True,
        "variation": False, "set_id": "%032x" % (i % 50), "set": rng.choice(SETS),
        "set_name": "Some Set", "set_type": "expansion", "collector_number": str(i % 300),
        "digital": False, "rarity": rng.choice(["common", "uncommon", "rare", "mythic"]),
        "flavor_text": " ".join(rng.choice(WORDS) for _ in range(12)),
        "artist": "Some Artist", "border_color": "black", "frame": "1993", "full_art": False,
        "textless": False, "booster": True, "story_spotlight": False,
        "prices": {"usd": "%.2f" % rng.uniform(0.1, 50), "usd_foil": None, "usd_etched": None,
                   "eur": "%.2f" % rng.uniform(0.1, 50), "eur_foil": None, "tix": "0.03"},
        "related_uris": {"gatherer": "https://g.example.invalid/%d" % i,
                         "edhrec": "https://e.example.invalid/%d" % i},
        "purchase_uris": {"tcgplayer": "https://t.example.invalid/%d" % i,
                          "cardmarket": "https://m.example.invalid/%d" % i},
    }
    return o


def main():
    out = sys.argv[1]
    target = int(sys.argv[2] if len(sys.argv) > 2 else 320) * 1000000
    rng = random.Random(17)
    written = 0
    i = 0
    with open(out, "w", encoding="utf-8") as f:
        f.write("[\n")
        while written < target:
            chunk = []
            for _ in range(2000):
                chunk.append(json.dumps(card(rng, i), ensure_ascii=False))
                i += 1
            s = (",\n" if written else "") + ",\n".join(chunk)
            f.write(s)
            written += len(s.encode("utf-8"))
        f.write("\n]\n")
    print("%s: %d card objects, %d bytes" % (out, i, written))


if __name__ == "__main__":
    main()
