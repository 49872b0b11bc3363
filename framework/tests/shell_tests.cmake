# tests of the shell piece
