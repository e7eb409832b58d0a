"""The pictures of the deck "České země do roku 1900" (assets/ceske_zeme.csv).

GROUPS_CZ gives each of the deck's seven groups its background: a soft colour
and a pattern of its own, so a player learns the groups by sight, and none of
them alike.  CARDS_CZ chooses each card's picture by the card's NAME, so the
deck's lines may be reordered freely:

    "Name": (motif, variant, colours or None for the motif's own)

make_cards.py refuses a card without an entry, an entry for no card and two
cards that would get the same picture.  Motifs come from motifs.py and
motifs_cz.py; a picture must fit its card (read its explanation), and one
motif serves several cards only with another variant or other colours.
"""
import math

import motifs as M
import motifs_cz as MC
from palette import WHITE

# ----------------------------------------------------------------------
# group backgrounds
# ----------------------------------------------------------------------


def _lattice(col):
    """Heraldic diamonds, as on a royal cloth."""
    out = "".join(f'<path d="M{x} -10 L{x + 276} 266 M{x} 266 L{x + 276} -10" stroke="{col}" stroke-width="5"/>'
                  for x in range(-276, 260, 46))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{col}"/>'
                   for y in range(0, 280, 46) for x in range(23 if (y // 46) % 2 else 0, 280, 46))
    return out + dots


def _crosses(col):
    """Rows of small crossed blades."""
    return "".join(f'<path d="M{x - 10} {y - 10} L{x + 10} {y + 10} M{x + 10} {y - 10} L{x - 10} {y + 10}" '
                   f'stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
                   for y in range(18, 270, 40) for x in range(18 + (20 if (y // 40) % 2 else 0), 280, 40))


def _arches(col):
    """Rows of pointed arches, as in a church window."""
    out = []
    for y in range(44, 300, 64):
        for x in range(-16, 280, 40):
            out.append(f'<path d="M{x} {y} V{y - 18} Q{x} {y - 40} {x + 16} {y - 48} Q{x + 32} {y - 40} {x + 32} {y - 18} V{y}" '
                       f'fill="none" stroke="{col}" stroke-width="5"/>')
    return "".join(out)


def _bricks(col):
    """A brick wall."""
    out = [f'<path d="M0 {y} H256" stroke="{col}" stroke-width="5"/>' for y in range(0, 264, 32)]
    for r, y in enumerate(range(0, 256, 32)):
        off = 0 if r % 2 == 0 else 32
        out += [f'<path d="M{x} {y} V{y + 32}" stroke="{col}" stroke-width="5"/>' for x in range(off, 264, 64)]
    return "".join(out)


def _scallops(col):
    """Rows of scallops, like the folds of a stage curtain."""
    return "".join(f'<path d="M{x} {y} q20 26 40 0" fill="none" stroke="{col}" stroke-width="6"/>'
                   for y in range(10, 270, 34) for x in range(-20 + (20 if (y // 34) % 2 else 0), 260, 40))


def _honeycomb(col):
    """Hexagons, as in a diagram of crystals."""
    out = []
    r = 20
    h = r * math.sqrt(3)
    for row in range(-1, 10):
        for k in range(-1, 10):
            cx = k * 3 * r + (1.5 * r if row % 2 else 0)
            cy = row * h / 2 * 1.0 + row * h / 2
            pts = " ".join(f"{cx + r * math.cos(math.radians(60 * i)):.1f},{cy + r * math.sin(math.radians(60 * i)):.1f}"
                           for i in range(6))
            out.append(f'<polygon points="{pts}" fill="none" stroke="{col}" stroke-width="4"/>')
    return "".join(out)


def _gingham(col):
    """A checked tablecloth."""
    return ("".join(f'<rect x="{x}" y="0" width="16" height="256" fill="{col}" fill-opacity="0.7"/>' for x in range(0, 256, 32)) +
            "".join(f'<rect x="0" y="{y}" width="256" height="16" fill="{col}" fill-opacity="0.7"/>' for y in range(0, 256, 32)))


# group -> (background colour, pattern colour, pattern)
GROUPS_CZ = {
    "Panovníci a stát": ("#FFE0A8", "#FFD084", _lattice),
    "Války a povstání": ("#F6C3AE", "#ECA891", _crosses),
    "Víra a církev": ("#DDD3F4", "#CBBDEE", _arches),
    "Města a stavby": ("#D3DEEA", "#C0CFDF", _bricks),
    "Kultura a vzdělání": ("#F9D3EE", "#F2BBE3", _scallops),
    "Věda a vynálezy": ("#C4EAF4", "#A9DFEE", _honeycomb),
    "Každodenní život": ("#D5EDC0", "#C3E3A8", _gingham),
}

# ----------------------------------------------------------------------
# the cards, by name
# ----------------------------------------------------------------------

SILVER, GOLD, BROWN, RED = M.SILVER, M.GOLD, M.BROWN, M.RED

CARDS_CZ = {
    # ---- from Great Moravia to the Jagiellonian kings
    "Cyril a Metoděj přišli na Moravu": ("cross_book", 0, None),
    "Papež dovolil slovanskou mši": ("mitre", 0, None),
    "Zemřel mocný Svatopluk": ("three_rods", 0, None),
    "Bitva u Bratislavy": ("horse_archer", 0, None),
    "Vražda kněžny Ludmily": ("saint_princess", 0, None),
    "Čeští bojovníci na řece Lech": ("round_shields", 0, None),
    "Vzniklo pražské biskupství": ("archbishop", 1, (WHITE, GOLD, M.VIOLET)),
    "Biskup Vojtěch založil Břevnov": ("monastery", 0, None),
    "Přepadení Libice": ("hillfort", 1, None),
    "Smrt svatého Vojtěcha": ("preacher", 0, None),
    "První zpráva o Zlaté stezce": ("pack_horse", 0, None),
    "Břetislav odvezl ostatky z Hnězdna": ("reliquary_cart", 0, None),
    "Bitva u Brůdku": ("forest_ambush", 0, None),
    "Obnovené biskupství v Olomouci": ("basilica", 0, None),
    "Vratislav získal královský titul": ("kneeling_crowned", 0, None),
    "Vraždění Vršovců": ("hillfort", 2, None),
    "Klášter v Kladrubech": ("basilica", 1, (MC.STONE, MC.ROOF, M.SUN)),
    "Zemřel kronikář Kosmas": ("monk_scribe", 0, None),
    "Bitva u Chlumce": ("mounted_knight", 1, None),
    "Cisterciáci přišli do Sedlce": ("monastery", 1, None),
    "Vladislav II. dostal korunu": ("kneeling_crowned", 1, None),
    "Přemysl Otakar I. králem": ("lion_shield", 2, None),
    "Zlatá bula sicilská": ("seal_charter", 0, (M.CREAM, M.RED, GOLD)),
    "Anežka vstoupila do kláštera": ("nun_bread", 0, None),
    "Brno dostalo městská práva": ("town_gate", 0, None),
    "Přemysl Otakar II. na trůně": ("ruler_bust", 8, (M.SKY, GOLD, RED)),
    "Královec nese jméno krále": ("sea_castle", 0, None),
    "Založení Malé Strany": ("settlers", 0, None),
    "Bitva u Kressenbrunnu": ("mounted_knight", 0, None),
    "Založení Českých Budějovic": ("town_plan", 0, None),
    "Bitva na Moravském poli": ("knight_helm", 2, (M.STEEL, RED, GOLD)),
    "Poprava Záviše z Falkenštejna": ("prisoner", 0, None),
    "Založení Zbraslavského kláštera": ("monastery", 2, None),
    "Pražský groš": ("groschen", 2, None),
    "Zemřel král Václav II.": ("two_crowns", 0, None),
    "Vražda v Olomouci": ("dropped_crown", 0, None),
    "Jan Lucemburský českým králem": ("royal_wedding", 0, None),
    "Narodil se budoucí Karel IV.": ("royal_cradle", 0, None),
    "Trenčínská smlouva": ("handshake", 0, (GOLD, M.VIOLET, M.SKIN)),
    "Staroměstská radnice": ("town_hall", 0, None),
    "Ledové kry zničily Juditin most": ("stone_bridge", 7, (MC.STONE, M.SEA, MC.ROOF)),
    "Začala stavba katedrály svatého Víta": ("cathedral_build", 0, None),
    "Slepý král u Kresčaku": ("mounted_knight", 2, None),
    "Karel založil slovanský klášter": ("monk_scribe", 1, (M.BLACK, M.CREAM, M.SKY)),
    "Karel IV. založil univerzitu": ("university", 0, None),
    "Založení hradu Karlštejn": ("castle_hill", 0, None),
    "Zlatá bula Karla IV.": ("golden_bull", 0, None),
    "Základní kámen Karlova mostu": ("stone_bridge", 0, None),
    "Karel IV. nařídil zakládat vinice": ("vineyard", 0, None),
    "Korunovace dvouletého Václava": ("throne", 2, None),
    "Karlova kolej": ("oriel_house", 0, None),
    "Karlovy Vary městem": ("stag_spring", 0, None),
    "Zemřel Karel IV.": ("procession", 2, None),
    "Kutnohorští začali stavět chrám": ("barbara_church", 0, None),
    "Betlémská kaple": ("bethlehem_chapel", 0, None),
    "Umučení Jana z Pomuku": ("nepomuk_statue", 2, None),
    "Zemřel stavitel Petr Parléř": ("master_builder", 0, None),
    "Sesazení Václava IV.": ("ruler_bust", 36, (M.CORAL, GOLD, M.SKY)),
    "Hus kazatelem v Betlémské kapli": ("pulpit_preacher", 0, None),
    "Dekret kutnohorský": ("herald", 0, None),
    "Pražský orloj": ("astro_clock", 0, None),
    "Přijímání z kalicha": ("communion", 0, None),
    "Upálení Jana Husa": ("stake", 0, None),
    "Upálení Jeronýma Pražského": ("wanderer", 2, (M.BLACK, M.LEAF_DARK, M.SKY)),
    "První pražská defenestrace": ("defenestration", 2, None),
    "Bitva na Vítkově": ("flail", 1, None),
    "Husité založili Tábor": ("tabor_camp", 0, None),
    "Smrt Jana Žižky": ("eyepatch_commander", 0, None),
    "Bitva u Ústí nad Labem": ("war_wagon", 0, None),
    "Útěk křižáků od Domažlic": ("forest_flight", 0, None),
    "Bitva u Lipan": ("chalice", 2, None),
    "Kompaktáta vyhlášena v Jihlavě": ("herald", 1, None),
    "Zemřel učenec Křišťan z Prachatic": ("astrolabe", 0, None),
    "Jiří z Poděbrad obsadil Prahu": ("town_gate", 4, None),
    "Korunovace Ladislava Pohrobka": ("ruler_bust", 0, (M.LEAF, GOLD, RED)),
    "Vznik Jednoty bratrské": ("village_readers", 0, None),
    "Jiří z Poděbrad zvolen králem": ("election", 0, None),
    "Papež zrušil kompaktáta": ("torn_parchment", 0, None),
    "Matyáš Korvín zvolen v Olomouci": ("raven_shield", 0, None),
    "Vladislav Jagellonský zvolen": ("ruler_bust", 16, (M.LEAF_DARK, GOLD, M.CORAL)),
    "Základní kámen Prašné brány": ("gothic_gate_tower", 0, None),
    "Kutnohorský náboženský mír": ("cross_and_chalice", 0, None),
    "Vytištěna Bible pražská": ("printing_press", 1, None),
    "Vladislav odešel do Budína": ("wagon_train", 0, None),
    "Vladislavské zřízení zemské": ("law_book", 1, (BROWN, GOLD, M.CREAM)),
    "Dokončen Vladislavský sál": ("vaulted_hall", 0, None),
    "Jáchymov a jeho stříbro": ("mine", 2, None),
    "Svatováclavská smlouva": ("beer_barrel", 1, None),
    "Herbář lékaře Jana Černého": ("herbal_book", 0, None),
    # ---- from the Habsburgs' arrival to the end of the nineteenth century
    "Ferdinand I. zvolen českým králem": ("ruler_bust", 1, (M.RED, GOLD, M.SKY)),
    "Velký požár Malé Strany a Hradčan": ("town_fire", 0, None),
    "Odboj stavů proti Ferdinandovi": ("halberd_guard", 0, None),
    "Základní kámen letohrádku Hvězda": ("star_palace", 0, None),
    "Jezuité přišli do Klementina": ("jesuit_college", 0, None),
    "Obnovení pražského arcibiskupství": ("archbishop", 0, None),
    "Česká konfese": ("hands_book", 0, None),
    "První díl Bible kralické": ("printing_press", 0, None),
    "Císař Rudolf II. se usadil v Praze": ("curiosity_cabinet", 0, None),
    "Rabi Löw u císaře Rudolfa": ("scholar", 7, (M.NIGHT, M.BLACK, GOLD)),
    "Tycho Brahe přijel do Prahy": ("quadrant", 0, None),
    "Veřejná pitva v Praze": ("anatomy", 0, None),
    "Rudolfův majestát": ("seal_charter", 1, None),
    "Keplerova Nová astronomie": ("orbit", 0, None),
    "Vpád pasovských vojáků": ("morion", 0, None),
    "Druhá pražská defenestrace": ("defenestration", 0, None),
    "Zimní král Fridrich Falcký": ("winter_king", 0, None),
    "Bitva na Bílé hoře": ("battle_banners", 2, ("#F4F0E6", RED, WHITE)),
    "Poprava na Staroměstském náměstí": ("paving_crosses", 0, None),
    "Obnovené zřízení zemské": ("law_book", 0, None),
    "Komenský odchází do ciziny": ("wanderer", 0, None),
    "Zavraždění Valdštejna v Chebu": ("fallen_hat", 0, None),
    "Švédové před branami Brna": ("siege", 0, None),
    "Konec třicetileté války": ("peace_treaty", 0, None),
    "Komenského Orbis pictus": ("picture_book", 0, None),
    "Sedláci se bouří proti robotě": ("peasants", 0, None),
    "Socha Jana Nepomuckého na mostě": ("nepomuk_statue", 0, None),
    "Škola inženýrů v Praze": ("drafting_table", 0, None),
    "Korunovace Karla VI.": ("wenceslas_crown", 1, None),
    "Jan Nepomucký prohlášen svatým": ("procession", 0, None),
    "Marie Terezie českou královnou": ("queen", 0, None),
    "Divišův povětrnostní stroj": ("lightning_rod", 0, None),
    "Bitva u Kolína": ("line_soldiers", 0, None),
    "Konec sedmileté války": ("chateau", 1, (M.CREAM, MC.ROOF, M.LEAF)),
    "Domy dostaly čísla": ("cottage_plate", 0, None),
    "Zrušení jezuitského řádu": ("library_hall", 0, None),
    "Školní řád Marie Terezie": ("school_slate", 0, None),
    "Dopadli jako sedláci u Chlumce": ("peasants", 1, None),
    "Založení pevnosti Terezín": ("fortress", 0, ("#D9825E", M.LEAF, M.SKY)),
    "Toleranční patent": ("prayer_house", 0, None),
    "Zrušení nevolnictví": ("broken_chain", 0, None),
    "Otevření Nosticova divadla": ("classical_theatre", 0, None),
    "Čtyři pražská města spojena": ("four_shields", 0, None),
    "Premiéra Mozartova Dona Giovanniho": ("conductor", 0, None),
    "Korunovace Leopolda II.": ("ruler_bust", 4, (M.VIOLET, GOLD, RED)),
    "Založení Františkových Lázní": ("spring_pavilion", 0, None),
    "Bitva u Slavkova": ("bicorne", 0, None),
    "Zánik Svaté říše římské": ("imperial_crown", 0, None),
    "Nález Rukopisu královédvorského": ("old_manuscript", 0, None),
    "Založení Národního muzea": ("national_museum", 0, None),
    "Resselův lodní šroub": ("propeller", 0, None),
    "Koňka z Budějovic do Lince": ("horse_railway", 5, None),
    "Poprvé zazněla Kde domov můj": ("homeland_landscape", 0, None),
    "Máchův Máj": ("dusk_lake", 0, None),
    "Poslední korunovace českého krále": ("wenceslas_crown", 3, (GOLD, M.VIOLET, M.SKY)),
    "Dopplerův objev": ("doppler", 0, None),
    "Zrodilo se plzeňské pivo": ("beer_barrel", 0, None),
    "První parní vlak v Praze": ("steam_locomotive", 1, None),
    "Slovanský sjezd v Praze": ("congress", 0, None),
    "Konec roboty": ("sunrise_field", 0, None),
    "Josefov součástí Prahy": ("synagogue", 0, None),
    "Havlíček odvezen do Brixenu": ("carriage", 4, None),
    "Babička Boženy Němcové": ("grandmother", 0, None),
    "Vznik Sokola": ("falcon", 0, None),
    "Mendelovy pokusy s hrachem": ("pea_plant", 0, None),
    "Prodaná nevěsta": ("folk_costume", 1, None),
    "Bitva u Hradce Králové": ("pickelhaube", 0, None),
    "Základní kámen Národního divadla": ("foundation_stone", 0, None),
    "Koňka vyjela do pražských ulic": ("horse_railway", 9, None),
    "Zemřel Otec národa": ("scholar", 0, None),
    "Dvořákovy Slovanské tance": ("folk_dance", 0, None),
    "Požár Národního divadla": ("theatre_fire", 0, None),
    "Rozdělení pražské univerzity": ("university", 4, None),
    "Národní divadlo znovu otevřeno": ("theatre_curtain", 0, None),
    "Vznik Klubu českých turistů": ("trail_mark", 0, None),
    "Povodeň strhla Karlův most": ("stone_bridge", 4, (MC.STONE, "#B98A5C", MC.ROOF)),
    "Jubilejní výstava a světelná fontána": ("light_fountain", 0, None),
    "Petřínská rozhledna": ("petrin_tower", 0, None),
    "Zlatky vystřídala koruna": ("groschen", 0, (GOLD, M.GOLD_DARK, SILVER)),
    "Symfonie Z Nového světa": ("conductor", 2, None),
    "Kola Slavia z Mladé Boleslavi": ("bicycle", 0, (M.LEAF, M.SKY, M.SUN)),
    "Národopisná výstava v Praze": ("painted_cottage", 0, None),
    "Česká filharmonie poprvé hraje": ("conductor", 1, None),
    "Spor o jazyková nařízení": ("parliament_uproar", 0, None),
    "Präsident dojel do Vídně": ("veteran_car", 0, None),
    "Kříženeckého první filmy": ("film_camera", 0, (M.BROWN, M.GREY, M.CORAL)),
}
