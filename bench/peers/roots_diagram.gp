# The latent roots and loadings diagram of an eigen-analysis file, drawn
# with gnuplot's pngcairo terminal as a 1280 x 1024 PNG: the peer that
# bench/diagram_bench.cpp times beside pcaview.
#
# Usage: gnuplot -e "f='file.eig'; out='out.png'; nr=20; nrn=6" roots_diagram.gp
# (nr is the number of variables, nrn the leading components above the noise.)
set terminal pngcairo size 1280,1024
set output out
set multiplot layout 2,1 title "Latent Roots & Component Loadings\n".f noenhanced
set grid
set xrange [1:nr]

# Row 0 of the file holds the roots, row 1 their noise levels: the noise
# levels are read into an array first, then each root's margin over its
# noise level is drawn, clamped to the box.
array noise[nr]
set table $discard
plot f matrix every :::1::1 using (noise[int($1) + 1] = $3, $1):(0) with table
unset table
set yrange [-12.5:37.5]
set xlabel "Root No."
set ylabel "L-Ln(%)"
plot f matrix every :::0::0 \
     using ($1 + 1):(m = $3 - noise[int($1) + 1], m > 37.5 ? 37.5 : m < -12.5 ? -12.5 : m) \
     with lines lc black notitle

# Rows 2 on hold one variable's loadings each.
set yrange [-1:1]
set xlabel "Variable"
unset ylabel
set key below horizontal
plot for [k=1:nrn] f every ::2 using ($0 + 1):k with lines lc black dt k title sprintf("%d", k - 1)
unset multiplot
