// Draws the acquired desktop image onto the desktop copy: one textured
// quad (two triangles) per dirty rectangle, already placed for the
// output's rotation by the vertex positions and texture coordinates.
Texture2D desktop : register(t0);
SamplerState samLinear : register(s0);

struct VertexIn {
    float4 position : POSITION;
    float2 tex : TEXCOORD0;
};

struct VertexOut {
    float4 position : SV_POSITION;
    float2 tex : TEXCOORD0;
};

VertexOut VS(VertexIn input) {
    VertexOut output;
    output.position = input.position;
    output.tex = input.tex;
    return output;
}

float4 PS(VertexOut input) : SV_Target {
    return desktop.Sample(samLinear, input.tex);
}
