# Saved in the new order, renumbered 1, 2, 3.
[.captures[] | .Id] == [3, 1, 2] and [.captures[] | .Sort] == [1, 2, 3]
