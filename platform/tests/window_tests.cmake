# tests of the window piece
