<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko">
<context>
    <name>camar::TFormMain</name>
    <message>
        <source>CAM영상 증강현실  Ver1.0</source>
        <translation>CAM Augmented Reality  Ver1.0</translation>
    </message>
    <message>
        <source>삽입 소스</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>별도창에 이미지 보기</source>
        <translation>Show image in a window</translation>
    </message>
    <message>
        <source>여기에 이미지 보기</source>
        <translation>Show image here</translation>
    </message>
    <message>
        <source>CAM 영상 보기</source>
        <translation>Start CAM</translation>
    </message>
    <message>
        <source>CAM 영상 그만</source>
        <translation>Stop CAM</translation>
    </message>
    <message>
        <source>CAM 이진화</source>
        <translation>CAM binarise</translation>
    </message>
    <message>
        <source>CAM 세로 뒤집기</source>
        <translation>CAM flip vertically</translation>
    </message>
    <message>
        <source>CAM 레이블링</source>
        <translation>CAM labeling</translation>
    </message>
    <message>
        <source>CAM 잡영제거</source>
        <translation>CAM noise filter</translation>
    </message>
    <message>
        <source>CAM 마크찾기</source>
        <translation>CAM find mark</translation>
    </message>
    <message>
        <source>CAM 마크트래킹</source>
        <translation>CAM track mark</translation>
    </message>
    <message>
        <source>동영상 입히기</source>
        <translation>Warp overlay</translation>
    </message>
    <message>
        <source>동영상</source>
        <translation>Movie</translation>
    </message>
    <message>
        <source>CAM을 찾을 수 없습니다.</source>
        <translation>Cannot find the CAM.</translation>
    </message>
</context>
<context>
    <name>camar::TFormHelp</name>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>반드시, CAM 영상 입력 장치가 있어야 합니다.</source>
        <translation>A CAM video input device is required.</translation>
    </message>
    <message>
        <source>실행환경</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>사용자가 나타날 그림 지정하기</source>
        <translation>Choosing the picture to show</translation>
    </message>
    <message>
        <source>프로그램이 있는 폴더에 있는 zem.jpg 파일을 나타낼 것으로 교체하면</source>
        <translation>Replace zem.jpg in the program folder with your picture</translation>
    </message>
    <message>
        <source>테스트 해보기</source>
        <translation>Trying it out</translation>
    </message>
    <message>
        <source>첨부된 image2.jpg 파일을 보시면 아시겠지만</source>
        <translation>As the attached image2.jpg shows,</translation>
    </message>
    <message>
        <source>캠이 없으면 캠을 찾을 수 없다고 메시지가 나오거나, </source>
        <translation>Without a CAM a message says it cannot be found, </translation>
    </message>
    <message>
        <source>시스템에 따라서 찾는데 한참 걸리는 경우가 있는데 </source>
        <translation>or on some systems the search takes a while; </translation>
    </message>
    <message>
        <source>이럴때는 그냥 종료 버턴을 누르면 프로그램이 종료됩니다.</source>
        <translation>then just close the program.</translation>
    </message>
    <message>
        <source>CAM이 있다면 On 버턴을 누르면 화상이 나오고</source>
        <translation>With a CAM, press On to see the picture;</translation>
    </message>
    <message>
        <source>마크가 인식되면 마크가 동영상이나 그림으로 변합니다.</source>
        <translation>a recognised mark turns into an animation or picture.</translation>
    </message>
    <message>
        <source>종료는 Off 버턴을 누르거나 프로그램을 종료하면 됩니다.</source>
        <translation>To stop, press Off or close the program.</translation>
    </message>
    <message>
        <source>그 그림이 나타납니다. 이때 삽입소스는 JPG로 선택해야 합니다.</source>
        <translation>and it appears; choose JPG as the overlay source.</translation>
    </message>
    <message>
        <source>A4 용지에 대충 그런 식의 사각형으로 마크를 만들어</source>
        <translation>draw a rectangle like it on A4 paper as a mark</translation>
    </message>
    <message>
        <source>캠에 비추면 마크가 있는 곳에 동영상이나 지정한 그림이 나타납니다.</source>
        <translation>and hold it to the CAM: the animation or your picture shows on it.</translation>
    </message>
    <message>
        <source>대략 크기 10cm, 두께 3cm 정도의 직사각형을 그리되</source>
        <translation>Draw it about 10 cm across with 3 cm thick sides;</translation>
    </message>
    <message>
        <source>두께를 매우 진하게 칠해 줄수록 잘 인식됩니다.</source>
        <translation>the darker the sides, the better it is found.</translation>
    </message>
</context>
</TS>
