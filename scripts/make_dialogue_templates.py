#!/usr/bin/env python3
"""Writes the dialogue templates of content/templates/dialogue/ (run from the repository root).

The templates are data like any other; this script only saves typing the interface rectangles.
"""
import json

def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax), "position": list(pos), "size": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

def fill():
    return rect((0, 0), (1, 1))

def label(name, key, size=24, align="Left", color="#f4f4f4", r=None, middle=True):
    text = {"type": "UIText", "fontSize": size, "alignment": align, "color": color}
    if not middle: text["middle"] = False
    return {"name": name, "components": [r or fill(), text, {"type": "LocalizedText", "key": key}]}

def button(name, r, color, onClick, key, shortcut=None, size=24, extra=()):
    b = {"type": "UIButton", "onClick": onClick}
    if shortcut: b["shortcut"] = shortcut
    return {"name": name, "components": [r, {"type": "UIImage", "color": color}, b, *extra],
            "children": [label("Texto", key, size, "Center")]}

def save(path, obj):
    with open("content/templates/dialogue/" + path, "w") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")

def side(name, left):
    x = (0, 0) if left else (1, 1)
    return {"name": name, "components": [rect((x[0], 1), (x[1], 1), (130 if left else -130, 0), (220, 200), (0.5, 0))],
            "children": [
                {"name": "Marco", "components": [rect((0.5, 0), (0.5, 0), (0, 106), (132, 132)), {"type": "UIImage", "color": "#566c86"}]},
                {"name": "Retrato", "components": [rect((0.5, 0), (0.5, 0), (0, 106), (120, 120)),
                                                   {"type": "UIImage", "preserveAspect": True}]},
                {"name": "Nombre", "components": [rect((0, 0), (1, 0), (0, 20), (0, 36)),
                                                  {"type": "UIText", "fontSize": 24, "alignment": "Center",
                                                   "color": "#ffcd75"}]}]}

# The dialogue panel with the conversation manager, its request listener and the language.
save("panel.json", {
    "name": "Dialogos",
    "components": [
        {"type": "Canvas", "sortingOrder": 25},
        {"type": "DialogueManager", "dialogueUI": "Panel#DialogueUI"},
        {"type": "ConversationSOGameEventListener", "Event": "dialogue/request.json",
         "Response": [{"target": "#DialogueManager", "method": "StartConversation"}]}],
    "children": [
        {"name": "Idioma", "components": [{"type": "CargarDatos"}]},
        {"name": "Panel", "active": False,
         "components": [rect((0, 0), (1, 0), (0, 16), (-80, 190), (0.5, 0)), {"type": "UIImage", "color": "#1a1c2ce6"},
                        {"type": "DialogueUI", "textSpeed": 0.03, "ui": "Panel", "leftCharacter": "Panel/Izquierda",
                         "rightCharacter": "Panel/Derecha", "leftCharacterName": "Panel/Izquierda/Nombre",
                         "rightCharacterName": "Panel/Derecha/Nombre",
                         "leftCharacterPortrait": "Panel/Izquierda/Retrato",
                         "rightCharacterPortrait": "Panel/Derecha/Retrato", "dialogueBox": "Panel/Texto"}],
         "children": [
             side("Izquierda", True), side("Derecha", False),
             {"name": "Texto", "components": [rect((0, 0), (1, 1), (0, 8), (-560, -40)),
                                              {"type": "UIText", "fontSize": 28, "color": "#f4f4f4", "middle": False}]},
             button("Siguiente", rect((1, 0), (1, 0), (-140, 14), (100, 44), (0.5, 0)), "#38b764",
                    [{"target": "#DialogueManager", "method": "NextSentence"}], "dialogue.next", "Submit", 22)]}]})

# The wake-up intro, placed under the sleeping hero as "Dormir".
save("dormir.json", {
    "name": "Dormir",
    "components": [
        {"type": "DialogueTrigger", "conversation": "dialogue/conversations/pueblo_despertar_en.json",
         "conversationEspañol": "dialogue/conversations/pueblo_despertar_es.json", "PanelUI": "/Dialogos/Panel",
         "ScriptCargarDatos": "/Dialogos/Idioma", "conversationRequestEvent": "dialogue/request.json"},
        {"type": "Sueño", "_tutorialjoystick": "Intro/TutorialJoystick", "_camara": "Camara"}],
    "children": [
        {"name": "Camara", "position": [6, 2, -10],
         "components": [{"type": "VirtualCamera", "orthographicSize": 7, "priority": 50, "blendTime": 0}]},
        {"name": "Intro", "components": [{"type": "Canvas", "sortingOrder": 22}],
         "children": [
             {"name": "TutorialJoystick", "active": False,
              "components": [rect((0, 0), (0, 0), (250, 330), (380, 110)), {"type": "UIImage", "color": "#1a1c2cd9"}],
              "children": [label("Texto", "tutorial.joystick", 24, "Center"),
                           {"name": "Flecha", "components": [rect((0, 0), (0, 0), (-40, -60), (28, 60)),
                                                             {"type": "UIImage", "color": "#ffcd75"}]}]},
             button("Despertar", rect((0.5, 1), (0.5, 1), (0, -140), (260, 64)), "#b13e53",
                    [{"target": "#Sueño", "method": "BotonDespertar"},
                     {"target": "Intro/Despertar#ObjectSwitch", "method": "Hide"}],
                    "intro.wakeup", "Submit", 26, ({"type": "ObjectSwitch", "target": "Intro/Despertar"},))]}]})

# A tutorial area; its panel is its child, so resuming removes both.
save("tutorial.json", {
    "name": "Tutorial",
    "components": [
        {"type": "BoxCollider", "size": [2, 4], "offset": [0, 2], "isTrigger": True},
        {"type": "Tutorial", "_velocidad": 0, "_padre": "Panel/Padre", "_fondo": "Panel/Fondo", "_boton": "Panel/Boton"}],
    "children": [
        {"name": "Panel", "components": [{"type": "Canvas", "sortingOrder": 28}],
         "children": [
             {"name": "Fondo", "active": False, "components": [fill(), {"type": "UIImage", "color": "#1a1c2c99"}]},
             {"name": "Padre", "active": False,
              "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 60), (640, 180)), {"type": "UIImage", "color": "#29366f"}],
              "children": [label("Texto", "tutorial.attack", 28, "Center")]},
             button("Boton", rect((0.5, 0.5), (0.5, 0.5), (0, -80), (260, 60)), "#38b764",
                    [{"target": "#Tutorial", "method": "VolverTiempo"}], "tutorial.continue", "Submit", 24)]}]})
# Tutorial's button starts hidden.
t = json.load(open("content/templates/dialogue/tutorial.json"))
t["children"][0]["children"][2]["active"] = False
save("tutorial.json", t)

# A sign whose lines type out in a box while the player stands by (Return: next line).
save("cartel.json", {
    "name": "Cartel",
    "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/dialogue_icons.txt", "frame": 3, "sortingOrder": 1},
        {"type": "BoxCollider", "size": [3, 2], "offset": [0, 1], "isTrigger": True},
        {"type": "AudioSource", "playOnEnable": False, "output": "assets/mixer_sounds.json#Sounds"},
        {"type": "DialogeManagerAntiguo", "dialogo": {"name": "cartel", "sentenceList": ["sign.village.1", "sign.village.2"]},
         "dialogoPanel": "Caja", "displayText": "Caja/Marco/Texto", "typingSpeed": 0.03,
         "speakSound": "audio/typing.sfx.json"}],
    "children": [
        {"name": "Caja", "active": False, "components": [{"type": "Canvas", "sortingOrder": 24}],
         "children": [
             {"name": "Marco", "components": [rect((0.5, 1), (0.5, 1), (0, -150), (760, 130)),
                                              {"type": "UIImage", "color": "#5d3a1ae6"}],
              "children": [
                  {"name": "Texto", "components": [rect((0, 0), (1, 1), (0, 10), (-40, -30)),
                                                   {"type": "UIText", "fontSize": 26, "color": "#f4e4c1",
                                                    "middle": False}]},
                  label("Pista", "sign.hint", 18, "Right", "#c28a4a", rect((0, 0), (1, 0), (0, 6), (-30, 26)))]}]}]})

def person(name, frame, extra, children=()):
    o = {"name": name, "components": [{"type": "SpriteRenderer", "sprite": "sprites/dialogue_townsfolk.txt", "frame": frame,
                                         "sortingOrder": 1}, *extra]}
    if children: o["children"] = list(children)
    return o

def talk(conversation):
    return {"name": "Charla", "components": [
        {"type": "BoxCollider", "size": [3, 2], "offset": [0, 1], "isTrigger": True},
        {"type": "DialogueTrigger", "conversation": f"dialogue/conversations/{conversation}_en.json",
         "conversationEspañol": f"dialogue/conversations/{conversation}_es.json", "PanelUI": "/Dialogos/Panel",
         "ScriptCargarDatos": "/Dialogos/Idioma", "conversationRequestEvent": "dialogue/request.json"}]}

# Townsfolk.
save("anciano.json", person("Anciano", 0, [{"type": "Anciano", "speed": 1.5}]))
save("aldeana_charla.json", person("Aldeana", 2, [], [talk("pueblo_aldeana")]))
save("aldeano_charla.json", person("Aldeano", 1, [], [talk("pueblo_aldeano")]))
save("figura.json", person("Figura", 6, [{"type": "NpcAndar", "speed": 2}]))
save("patrullero.json", person("Patrullero", 1, [{"type": "PatrolNPC", "speed": 1.2}]))
save("corredor.json", person("Corredor", 4, [{"type": "Animator", "controller": "anim/corredor.json"},
                                             {"type": "NpcRun1", "_direccion": 1, "_speed": 3}]))
save("cautivo.json", person("Cautivo", 3, [
    {"type": "BoxCollider", "size": [3, 2], "offset": [0, 1], "isTrigger": True},
    {"type": "Animator", "controller": "anim/cautivo.json"},
    {"type": "NpcRun", "_emoji": "Emoji", "_interrogacion": "Pregunta"}], [
    {"name": "Pregunta", "position": [0, 1.2], "components": [{"type": "SpriteRenderer", "sprite": "sprites/dialogue_icons.txt",
                                                              "frame": 0, "sortingOrder": 2}]},
    {"name": "Emoji", "position": [0, 1.2], "components": [{"type": "SpriteRenderer", "sprite": "sprites/dialogue_icons.txt",
                                                           "frame": 1, "sortingOrder": 2}]},
    {"name": "Grito", "components": [{"type": "AudioSource", "clip": "audio/cheer.sfx.json", "playOnEnable": False,
                                      "output": "assets/mixer_sounds.json#Sounds"}]}]))
save("bocadillo.json", person("Vecina", 2, [
    {"type": "BoxCollider", "size": [3, 2], "offset": [0, 1], "isTrigger": True},
    {"type": "DialogoNpcPueblo1", "_bocadillo": "Bocadillo"}], [
    {"name": "Bocadillo", "active": False, "position": [0.6, 1.3],
     "components": [{"type": "SpriteRenderer", "sprite": "sprites/dialogue_icons.txt", "frame": 2, "sortingOrder": 2}],
     "children": [{"name": "Texto", "position": [0, 1.1], "components": [
         {"type": "TextMesh", "size": 0.35, "color": "#f4f4f4", "sortingOrder": 3},
         {"type": "LocalizedText", "key": "npc.bubble"}]}]}]))

# The two language buttons, for the first-run image and the options panel. They talk to the
# scene's "Idioma" object (CargarDatos and InicioIdioma).
def lang_button(name, index, key, x):
    return button(name, rect((0.5, 0.5), (0.5, 0.5), (x, 0), (220, 64)), "#29366f",
                  [{"target": "/Idioma#CargarDatos", "method": "CambiarIdioma", "arg": index},
                   {"target": "/Idioma#InicioIdioma", "method": "BotonIdioma"}], key, None, 26)
save("idiomas.json", {"name": "Idiomas", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (480, 64))],
                      "children": [lang_button("English", 0, "language.en", -120),
                                   lang_button("Espanol", 1, "language.es", 120)]})
