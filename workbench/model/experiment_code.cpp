// The experimental-data code blocks.
#include "experiment_code.h"

#include "model_description_writer.h"
#include "model_texts.h"

namespace {

constexpr std::string_view kEol = "\r\n";

// The described block, with the checks the data need: the count (2 to 10000 points, as many
// pairs as it says), times that increase, and a first time not after T. A T past the last time
// takes the last interval (extrapolation from the last two points), and a T earlier than at the
// previous call (a rejected step of the automatic step) starts the search again from the first
// interval. Each fault ends the program with a message and status 1.
std::string cBlock(ElementKind kind, std::string_view fileName) {
  std::string s;
  for (std::string_view line :
       {"int i;", "static int count=0;", "static int flag,Imax;",
        "static double expData[10000],expTime[10000];", "double temp;", "FILE *fp;",
        // temp.c includes only stdio.h and math.h.
        "void exit(int);", "if(flag != 1){"}) {
    s += line;
    s += kEol;
  }
  s += "if((fp=fopen(\"";
  s += fileName;
  s += "\",\"r\"))==NULL)";
  s += kEol;
  for (std::string_view line :
       {"{ printf(\"File could not open\\n \"); exit(1); } ",
        "if(fscanf(fp,\" %d\",&Imax)!=1||Imax<2||Imax>10000){printf(\"Data: 2 to 10000 points "
        "needed\\n\");exit(1);}",
        "for(i=0;i<Imax&&fscanf(fp,\" %lf %lf\",&expTime[i],&expData[i])==2&&(i<1||expTime[i]>"
        "expTime[i-1]);i++);",
        "if(i<Imax){printf(\"Data: point %d missing or out of order\\n\",i+1);exit(1);}", "flag=1;",
        "fclose(fp);}",
        "if(!(T>=expTime[0])){printf(\"Data: no point before T=%g\\n\",T);exit(1);}",
        "for(i=count>0&&T>=expTime[count-1]?count:1;i<Imax-1&&expTime[i]<=T;i++);", "count=i;",
        "temp=(T-expTime[count-1])*(expData[count]-expData[count-1])",
        "/(expTime[count]-expTime[count-1])+expData[count-1];"}) {
    s += line;
    s += kEol;
  }
  s += kind == ElementKind::SE ? "E=temp;" : "F=temp;";
  s += kEol;
  return s;
}

// The same checks in fixed form, statements from column 7 so that the block stays within
// `expCode`; ERROR STOP ends the program with status 1.
std::string fortranBlock(ElementKind kind, std::string_view fileName) {
  std::string s;
  for (std::string_view line :
       {"      INTEGER COUNT,FLAG,NUM", "      DOUBLE PRECISION EXPDATA(10000),EXPTIME(10000),TEMP",
        // Kept between calls whatever the compiler does with locals.
        "      SAVE COUNT,FLAG,NUM,EXPDATA,EXPTIME", "      IF(FLAG.NE.1) THEN"}) {
    s += line;
    s += kEol;
  }
  s += "      OPEN(UNIT=55,FILE='";
  s += fileName;
  s += "',FORM='FORMATTED')";
  s += kEol;
  for (std::string_view line :
       {"      READ(55,*,IOSTAT=IOS) NUM",
        "      IF(IOS.NE.0.OR.NUM.LT.2.OR.NUM.GT.10000)",
        "     1  ERROR STOP 'DATA: 2 TO 10000 POINTS'",
        "      DO 10 I=1,NUM",
        "      READ(55,*,IOSTAT=IOS) EXPTIME(I),EXPDATA(I)",
        "      IF(IOS.EQ.0.AND.I.GT.1) IOS=MERGE(0,1,EXPTIME(I).GT.EXPTIME(I-1))",
        "      IF(IOS.NE.0) ERROR STOP 'DATA: POINT MISSING OR OUT OF ORDER'",
        "10    CONTINUE",
        "      CLOSE(55)",
        "      FLAG=1",
        "      ENDIF",
        "      IF(.NOT.T.GE.EXPTIME(1)) ERROR STOP 'DATA: NO POINT BEFORE T'",
        "      COUNT=NUM",
        "      DO 20 I=1,NUM",
        "      IF(EXPTIME(I).GT.T) THEN",
        "      COUNT = I",
        "\t           GO TO 30",
        "      END IF",
        "20    CONTINUE",
        "30    TEMP=(T-EXPTIME(COUNT-1))*(EXPDATA(COUNT)-EXPDATA(COUNT-1))",
        "     1/(EXPTIME(COUNT)-EXPTIME(COUNT-1))+EXPDATA(COUNT-1)"}) {
    s += line;
    s += kEol;
  }
  s += kind == ElementKind::SE ? "      E=TEMP" : "      F=TEMP";
  s += kEol;
  return s;
}

}  // namespace

bool makeExperimentCode(ElementKind kind, CompilerType compilerType, std::string_view fileName,
                        std::string* code, std::string* err) {
  auto refuse = [err](std::string message) {
    if (err) *err = std::move(message);
    return false;
  };
  if (kind != ElementKind::SE && kind != ElementKind::SF) {
    return refuse(modelText(kExperimentOnlySources));
  }
  if (fileName.empty()) return refuse(modelText(kEnterInputFileName));
  const bool fortran = compilerType == CompilerType::Fortran;
  const std::string_view forbidden =
      fortran ? std::string_view("'\r\n\0", 4) : std::string_view("\"\\\r\n\0", 5);
  if (fileName.find_first_of(forbidden) != std::string_view::npos) {
    return refuse(modelText(fortran ? kFortranFileNameChars : kCFileNameChars));
  }
  // The line that carries the name must stay within what the translator reads of a line:
  // ckirn3 refuses longer body lines, fkirn reads 72 columns and would cut the OPEN statement.
  const std::size_t maxName = fortran ? kMaxFortranDataFileName : kMaxCDataFileName;
  if (fileName.size() > maxName) {
    return refuse(fillText(modelText(kFileNameTooLongBytes), {std::to_string(maxName)}));
  }
  std::string block = fortran ? fortranBlock(kind, fileName) : cBlock(kind, fileName);
  if (block.size() > decltype(Element::expCode)::kMaxLength) {
    return refuse(modelText(kExperimentCodeTooLong));
  }
  *code = std::move(block);
  return true;
}

bool attachExperimentData(BondGraphModel& model, int i, std::string_view fileName,
                          CompilerType compilerType, std::string* err) {
  Element& e = model.elements[i];
  std::string code;
  if (!makeExperimentCode(e.kind, compilerType, fileName, &code, err)) return false;
  if (!e.expFile.assign(fileName)) {
    if (err) *err = modelText(kFileNameTooLong);
    return false;
  }
  e.expCode.assign(code);
  e.expUsed = true;
  return true;
}

void detachExperimentData(BondGraphModel& model, int i) {
  Element& e = model.elements[i];
  e.expUsed = false;
  e.expCode.clear();
  e.expFile.clear();
}
