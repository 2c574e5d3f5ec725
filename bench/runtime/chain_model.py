"""The benchmark model: a driven chain of SECTIONS mass-damper-spring sections, as "temp.KIR".

Section i is a 1-junction carrying mass Mi (II) and damper Bi (RE), followed by a 0-junction
carrying spring Ki (CI) that passes the flow on to section i+1. SE1 drives the first 1-junction
with E0*sin(W*T). With 40 sections the model has 80 states and 80 junctions, the largest the
translator's tables take. The CI and II lines come first, so that the bonds that carry states get
the numbers 1 .. 80 (every number written into a generated name stays below 100).

State equations (p momentum, q displacement, all masses, dampers and springs alike):
  p_i' = e_i - B p_i / M - q_i / CAP,   e_1 = E0 sin(W T),   e_i = q_(i-1) / CAP
  q_i' = p_i / M - p_(i+1) / M          (the last section: q_n' = p_n / M)
"""
import sys

SECTIONS = 40
MASS, DAMPING, CAPACITY, E0, OMEGA = 1.0, 0.05, 1.0, 1.0, 0.5


def pad(text, width):
    return text.ljust(width)


def parameter(name, value):
    return "PA: " + pad(name, 7) + pad(value, 16) + pad("", 15) + pad("", 20) + "\n"


def model_text(end_time, step, outputs):
    n = SECTIONS
    # Bonds: mass i on bond 2i-1, spring i on bond 2i; the source on 2n+1; then for section i
    # the bond into its 1-junction a_i, its damper bond r_i and the bond b_i to its 0-junction.
    mass_bond = lambda i: 2 * i - 1
    spring_bond = lambda i: 2 * i
    source_bond = 2 * n + 1
    into_section = lambda i: source_bond if i == 1 else 2 * n + 1 + 3 * (i - 1)
    damper_bond = lambda i: 2 * n + 2 + 3 * (i - 1)
    to_spring = lambda i: 2 * n + 3 + 3 * (i - 1)

    lines = []
    for i in range(1, n + 1):
        lines.append("II" + pad(str(i), 5) + str(mass_bond(i)))
        lines.append("CI" + pad(str(i), 5) + str(spring_bond(i)))
    lines.append("SE" + pad("1", 5) + str(source_bond))
    for i in range(1, n + 1):
        lines.append("RE" + pad(str(i), 5) + str(damper_bond(i)))
    for i in range(1, n + 1):
        bonds = ["-" + str(into_section(i)), str(mass_bond(i)), str(damper_bond(i)), str(to_spring(i))]
        lines.append("OJ" + pad("", 5) + "".join(pad(b, 6) for b in bonds[:-1]) + bonds[-1])
        bonds = ["-" + str(to_spring(i)), str(spring_bond(i))]
        if i < n:
            bonds.append(str(into_section(i + 1)))
        lines.append("ZJ" + pad("", 5) + "".join(pad(b, 6) for b in bonds[:-1]) + bonds[-1])
    text = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n"
    text += "".join(line + "\n" for line in lines) + "/\n"
    for i in range(1, n + 1, max(1, n // outputs)):
        s = "DP" + str(spring_bond(i))
        text += "BC: " + pad(s, 6) + s + "\n"
    text += "/\n"
    text += "SE1\n" + parameter("E0", repr(E0)) + parameter("W", repr(OMEGA)) + "E=E0*sin(W*T);\nEOD\n"
    for i in range(1, n + 1):
        text += "II%d\n" % i + parameter("M", repr(MASS)) + "L=Z/M;\nEOD\n"
        text += "CI%d\n" % i + parameter("Cap", repr(CAPACITY)) + "C=Z/Cap;\nEOD\n"
        text += "RE%d\n" % i + parameter("B", repr(DAMPING)) + "if(J==0) R=B*Z;\r\nif(J==1) R=Z/B;\nEOD\n"
    text += "/\n"
    text += " " + pad("0.0", 19) + pad(repr(end_time), 19) + pad(repr(step), 16) + "1000\n"
    for i in range(1, n + 1):
        text += pad("MN%d" % mass_bond(i), 7) + "0.0\n"
        text += pad("DP%d" % spring_bond(i), 7) + "0.0\n"
    text += "/\n"
    return text


if __name__ == "__main__":
    end_time, step = float(sys.argv[1]), float(sys.argv[2])
    sys.stdout.write(model_text(end_time, step, 8))
