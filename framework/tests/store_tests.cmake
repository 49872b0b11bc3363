# tests of the store piece
