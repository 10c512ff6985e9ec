object FormHelp: TFormHelp
  BorderStyle = bsDialog
  Caption = '도움말'
  ClientHeight = 599
  ClientWidth = 801
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '굴림'
  Font.Style = []
  Position = poOwnerFormCenter
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 801
    Height = 599
    Align = alClient
    Picture = 'pictures/help_background.jpg'
  end
  object DxLabel1: TDxLabel
    Left = 144
    Top = 136
    Width = 649
    Height = 145
    Auto = True
    Version = 'New Label 1.5'
    Text.Strings = (
      '반드시, CAM 영상 입력 장치가 있어야 합니다.'
      '캠이 없으면 캠을 찾을 수 없다고 메시지가 나오거나, '
      '시스템에 따라서 찾는데 한참 걸리는 경우가 있는데 '
      '이럴때는 그냥 종료 버턴을 누르면 프로그램이 종료됩니다.'
      ''
      'CAM이 있다면 On 버턴을 누르면 화상이 나오고'
      '마크가 인식되면 마크가 동영상이나 그림으로 변합니다.'
      '종료는 Off 버턴을 누르거나 프로그램을 종료하면 됩니다.')
    Caption = '반드시, CAM 영상 입력 장치가 있어야 합니다.'
    Transparent = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clGreen
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
  end
  object Label1: TLabel
    Left = 128
    Top = 128
    Width = 48
    Height = 13
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clPurple
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
    Caption = '실행환경'
    Transparent = True
  end
  object Label2: TLabel
    Left = 128
    Top = 424
    Width = 168
    Height = 13
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clPurple
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
    Caption = '사용자가 나타날 그림 지정하기'
    Transparent = True
  end
  object DxLabel4: TDxLabel
    Left = 136
    Top = 432
    Width = 649
    Height = 65
    Auto = True
    Version = 'New Label 1.5'
    Text.Strings = (
      '프로그램이 있는 폴더에 있는 zem.jpg 파일을 나타낼 것으로 교체하면'
      '그 그림이 나타납니다. 이때 삽입소스는 JPG로 선택해야 합니다.')
    Caption = '프로그램이 있는 폴더에 있는 zem.jpg 파일을 나타낼 것으로 교체하면'
    Transparent = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clGreen
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
  end
  object Label3: TLabel
    Left = 128
    Top = 288
    Width = 76
    Height = 13
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clPurple
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
    Caption = '테스트 해보기'
    Transparent = True
  end
  object DxLabel2: TDxLabel
    Left = 136
    Top = 296
    Width = 649
    Height = 105
    Auto = True
    Version = 'New Label 1.5'
    Text.Strings = (
      '첨부된 image2.jpg 파일을 보시면 아시겠지만'
      'A4 용지에 대충 그런 식의 사각형으로 마크를 만들어'
      '캠에 비추면 마크가 있는 곳에 동영상이나 지정한 그림이 나타납니다.'
      ''
      '대략 크기 10cm, 두께 3cm 정도의 직사각형을 그리되'
      '두께를 매우 진하게 칠해 줄수록 잘 인식됩니다.')
    Caption = '첨부된 image2.jpg 파일을 보시면 아시겠지만'
    Transparent = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clGreen
    Font.Height = -12
    Font.Name = '굴림'
    Font.Style = []
    ParentFont = False
  end
end
