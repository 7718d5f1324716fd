"""The trucks the garage offers and the paints it has for them."""

# Garage order: the level spawner's "TruckID" numbers index the same list, and the saved
# progress keys trucks by it, so new trucks go on the end.
TRUCKS = ["Hauler", "Tipper", "HaulerTrailer", "HeavyHauler"]
# Prices in coins (docs/economy.md): the dearest about the first ten levels' earnings.
TRUCK_PRICES = [0, 1200, 5000, 11000]
# By paint number: the menu's ColorPicker and every truck's ColorLoader.
PAINTS = [[0.55, 0.06, 0.06, 1], [0.9, 0.5, 0.05, 1], [0.95, 0.8, 0.1, 1], [0.15, 0.45, 0.15, 1],
          [0.1, 0.3, 0.7, 1], [0.9, 0.9, 0.9, 1], [0.12, 0.12, 0.12, 1], [0.45, 0.2, 0.55, 1]]
